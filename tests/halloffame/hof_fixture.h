// What the hall-of-fame tests share: a fresh temporary directory as the
// current one, the headless clock at a known date, and the file's bytes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "halloffame/halloffame.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "support/game_folder.h"
#include "support/test_files.h"

inline HiscoreRecord make_record(const char* name, std::int16_t score, std::int16_t stones_left,
                                 std::uint32_t entry_time, std::int16_t quads = 0) {
    HiscoreRecord r{};
    r.entry_time = entry_time;
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.quads = quads;
    r.stones_left = stones_left;
    r.final_score = score;
    return r;
}

// The seconds the headless clock gives for a local date and time.
inline std::uint32_t clock_seconds(const char* when) {
    headless::start_text(std::string("clock ") + when + "\n");
    return static_cast<std::uint32_t>(dos::time());
}

class HofDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::file_ops() = dos::default_file_ops();
        headless::start_text("clock 1996-03-05 12:00:00\n");
        hof_table = {};
        hof_last_seen = HofLastSeen{};
    }

    void TearDown() override { dos::file_ops() = dos::default_file_ops(); }

    // The names of the files in the directory, sorted. The lock file that
    // hof_insert takes is left out while it is empty, as it always should be.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const std::string& name : folder_.files()) {
            if (name == HOF_LOCK_NAME && std::filesystem::file_size(dir_ / name) == 0) continue;
            names.push_back(name);
        }
        return names;
    }

    GameFolder folder_{"hof", GameFolder::ENTER};
    const std::filesystem::path& dir_ = folder_.dir();
};
