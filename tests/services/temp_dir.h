// A fresh directory for one test, removed after, with whole files written
// and read as text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/game_folder.h"

// Gives a test named files inside a private folder: each method joins the bare name it gets to
// dir_, so a test need not build paths itself.
class TempDir : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::FILE* f = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        ASSERT_EQ(std::fclose(f), 0);
    }
    // A file that cannot be opened reads as "<missing>", while an empty one gives an empty string.
    std::string read(const std::string& name) const {
        std::FILE* f = std::fopen(path(name).c_str(), "rb");
        if (f == nullptr) return "<missing>";
        std::string s;
        int c;
        while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
        std::fclose(f);
        return s;
    }
    bool exists(const std::string& name) const { return access(path(name).c_str(), F_OK) == 0; }

    GameFolder folder_{"services"};
    // Copied from folder_, so it must stay declared after it.
    std::string dir_ = folder_.dir().string();
};
