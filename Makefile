# Varlo: the two commands of README.md and their helpers.
#   make play    build the game and start it
#   make test    build everything with warnings as errors and run every test
#   make bench   build and run the benchmarks (not part of the tests)
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: play test bench deps build build-test clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

play: build
	scripts/play.sh $(BUILD)

test:
	@scripts/install-deps.sh --test
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARLO_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS)
	scripts/check-layering.sh

bench: deps
	cmake -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DVARLO_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/bench -j $(JOBS) --target benchmarks
	scripts/run-benchmarks.sh $(BUILD)/bench

clean:
	rm -rf $(BUILD)
