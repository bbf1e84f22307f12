// Reference screens: a picture of palette indexes (the whole screen, a part of
// it, or a snapshot the runner wrote) compared pixel for pixel with a palette
// PNG under tests/fixtures/screens/. VARLO_UPDATE_GOLDEN=1 rewrites the PNGs
// from what is drawn; a mismatch writes what was drawn and a picture of the
// difference under the build folder and says where.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/png_image.h"
#include "support/point.h"

// A rectangle of palette indexes, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int at(Point p) const { return at(p.x, p.y); }
    bool operator==(const Picture& other) const = default;
    // The pixels where two pictures of one size differ.
    int differences(const Picture& other) const {
        int n = 0;
        for (std::size_t i = 0; i < pixels.size() && i < other.pixels.size(); ++i)
            n += pixels[i] != other.pixels[i];
        return n;
    }
};

// The in-memory screen, or the part of it within inclusive corners.
inline Picture screen_picture(int left = 0, int top = 0, int right = bgi::SCREEN_WIDTH - 1,
                              int bottom = bgi::SCREEN_HEIGHT - 1) {
    Picture p;
    p.width = right - left + 1;
    p.height = bottom - top + 1;
    const std::uint8_t* screen = bgi::screen_pixels();
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* row = screen + static_cast<std::size_t>(y) * bgi::SCREEN_WIDTH;
        p.pixels.insert(p.pixels.end(), row + left, row + right + 1);
    }
    return p;
}

// A PNG read back as palette indexes; false (with why) when it cannot be read
// or holds a colour outside the 16.
inline bool read_picture(const std::filesystem::path& path, Picture& picture, std::string& why) {
    pngfile::RgbImage image;
    if (!pngfile::read_rgb(path.c_str(), image, why)) return false;
    const auto palette = bgi::palette_rgb();
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto it = std::find(palette.begin(), palette.end(), image.at(x, y));
            if (it == palette.end()) {
                why = "a colour outside the palette at (" + std::to_string(x) + ", " +
                      std::to_string(y) + ")";
                return false;
            }
            picture.pixels[static_cast<std::size_t>(y) * image.width + x] =
                static_cast<std::uint8_t>(it - palette.begin());
        }
    }
    return true;
}

// A snapshot the runner wrote; a test failure when it cannot be read.
inline Picture read_snapshot(const std::filesystem::path& path) {
    Picture picture;
    std::string why;
    if (!read_picture(path, picture, why)) ADD_FAILURE() << "snapshot " << path << ": " << why;
    return picture;
}

inline bool write_picture(const std::filesystem::path& path, const Picture& picture) {
    std::string error;
    std::filesystem::create_directories(path.parent_path());
    return pngfile::write_indexed(path.c_str(), picture.width, picture.height, picture.pixels,
                                  bgi::palette_rgb(), error);
}

inline bool updating_references() {
    const char* update = std::getenv("VARLO_UPDATE_GOLDEN");
    return update != nullptr && std::strcmp(update, "1") == 0;
}

inline std::filesystem::path reference_path(const std::string& name) {
    return std::filesystem::path(VARLO_SOURCE_DIR) / "tests/fixtures/screens" / (name + ".png");
}

// Where a mismatch leaves its pictures.
inline std::filesystem::path mismatch_folder() {
    return std::filesystem::path(VARLO_BINARY_DIR) / "reference-mismatches";
}

// The difference: the reference dimmed to dark grey where it agrees (black
// stays black), light red where the pixels differ.
inline Picture difference_picture(const Picture& drawn, const Picture& reference) {
    Picture diff = reference;
    for (std::size_t i = 0; i < diff.pixels.size(); ++i) {
        if (drawn.pixels[i] != reference.pixels[i]) {
            diff.pixels[i] = bgi::LIGHTRED;
        } else if (reference.pixels[i] != bgi::BLACK) {
            diff.pixels[i] = bgi::DARKGRAY;
        }
    }
    return diff;
}

// Equal to the reference picture name, pixel for pixel.
inline testing::AssertionResult matches_reference(const std::string& name, const Picture& drawn) {
    const std::filesystem::path path = reference_path(name);
    if (updating_references()) {
        if (!write_picture(path, drawn)) {
            return testing::AssertionFailure() << "cannot write " << path;
        }
        return testing::AssertionSuccess();
    }
    Picture reference;
    std::string why;
    const std::filesystem::path drawn_path = mismatch_folder() / (name + "-drawn.png");
    if (!read_picture(path, reference, why)) {
        write_picture(drawn_path, drawn);
        return testing::AssertionFailure()
               << "no reference screen " << path << " (" << why << "); what was drawn is in "
               << drawn_path << "; VARLO_UPDATE_GOLDEN=1 writes the references";
    }
    if (reference.width != drawn.width || reference.height != drawn.height) {
        write_picture(drawn_path, drawn);
        return testing::AssertionFailure()
               << name << ": drawn " << drawn.width << " x " << drawn.height << ", reference "
               << reference.width << " x " << reference.height << "; drawn in " << drawn_path;
    }
    int differ = 0;
    int left = drawn.width, top = drawn.height, right = -1, bottom = -1;
    std::ostringstream first;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            if (drawn.at(x, y) == reference.at(x, y)) continue;
            if (differ++ == 0) {
                first << "(" << x << ", " << y << ") is " << drawn.at(x, y) << " instead of "
                      << reference.at(x, y);
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (differ == 0) return testing::AssertionSuccess();
    const std::filesystem::path diff_path = mismatch_folder() / (name + "-diff.png");
    write_picture(drawn_path, drawn);
    write_picture(diff_path, difference_picture(drawn, reference));
    return testing::AssertionFailure()
           << name << ": " << differ << " pixels differ from " << path << " within (" << left
           << ", " << top << ") - (" << right << ", " << bottom << "); the first " << first.str()
           << ". What was drawn: " << drawn_path << "; the difference, in light red: " << diff_path
           << ". If the change is meant, VARLO_UPDATE_GOLDEN=1 rewrites the references.";
}
