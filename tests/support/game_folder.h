// A game folder of one test's own: made fresh under /tmp (or another base),
// entered as the current directory while it lives when the test asks,
// removed afterwards (VARLO_KEEP_TEST_DIRS=1 keeps it and says where).
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class GameFolder {
public:
    enum Enter { STAY, ENTER };

    // tag names the folder (BASE/varlo-TAG-XXXXXX), so a kept one tells whose it is.
    explicit GameFolder(std::string_view tag = "test", Enter enter = STAY,
                        std::string_view base = "/tmp") {
        std::string pattern = std::string(base) + "/varlo-" + std::string(tag) + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder like " + pattern);
        }
        dir_ = pattern;
        if (enter == ENTER) {
            home_ = std::filesystem::current_path();
            std::filesystem::current_path(dir_);
        }
    }

    ~GameFolder() {
        std::error_code ignored;
        if (!home_.empty()) std::filesystem::current_path(home_, ignored);
        if (std::getenv("VARLO_KEEP_TEST_DIRS") != nullptr) {
            std::printf("kept %s\n", dir_.c_str());
            return;
        }
        std::filesystem::remove_all(dir_, ignored);
    }

    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path path(std::string_view name) const { return dir_ / name; }
    bool exists(std::string_view name) const { return std::filesystem::exists(path(name)); }

    // The names of the files in the folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path home_;  // where to go back to; empty when never left
};
