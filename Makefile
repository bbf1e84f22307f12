# Varlo: the two commands of README.md and their helpers.
#   make play    build the game and start it
#   make test    build everything with warnings as errors and run every test
#   make bench   build and run the benchmarks (not part of the tests)
#   make screenshots  remake the pictures of README.md from the game itself
# Each build is configured by a preset of CMakePresets.json, in its own folder
# under $(BUILD); CMAKE_FLAGS adds to it.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: play test fuzz bench web web-serve deb deps build clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset play -S . -B $(BUILD)/play $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/play -j $(JOBS)

play: build
	scripts/play.sh $(BUILD)/play

test:
	@scripts/install-deps.sh --test
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/test-all.sh

# A longer fuzzing run of every target: make fuzz FUZZ_SECONDS=3600
fuzz:
	@scripts/install-deps.sh --test
	cmake --preset sanitize -S . -B $(BUILD)/sanitize $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/sanitize -j $(JOBS)
	scripts/fuzz.sh $(BUILD)/sanitize $(or $(FUZZ_SECONDS),3600)

bench:
	@scripts/install-deps.sh --bench
	cmake --preset bench -S . -B $(BUILD)/benchmarks $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/benchmarks -j $(JOBS) --target benchmarks varlo-demo
	scripts/run-benchmarks.sh $(BUILD)/benchmarks

# The pictures README.md and the metainfo show, played by the headless runner.
screenshots: deps
	JOBS=$(JOBS) scripts/screenshots.sh $(BUILD)/screenshots

# Varlo in the browser: a folder of static files in $(BUILD)/web/site.
web:
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/web-build.sh

web-serve: web
	BUILD=$(BUILD) scripts/web-serve.sh

# The Debian package in $(BUILD)/deb, checked by lintian.
deb:
	@scripts/install-deps.sh --test
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/deb-build.sh

clean:
	rm -rf $(BUILD)
