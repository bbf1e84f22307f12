// Reference files: bytes the game writes (a saved game, a hall of fame, a
// printed text) compared with a file under tests/fixtures/files/, rewritten
// by the same switch as the reference screens (VARLO_UPDATE_GOLDEN=1).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/reference_screen.h"
#include "support/test_files.h"

inline std::filesystem::path reference_file_path(const std::string& name) {
    return std::filesystem::path(VARLO_SOURCE_DIR) / "tests/fixtures/files" / name;
}

// Equal to the reference file name, byte for byte.
inline testing::AssertionResult matches_reference_file(const std::string& name,
                                                       const Bytes& written) {
    const std::filesystem::path path = reference_file_path(name);
    if (updating_references()) {
        std::filesystem::create_directories(path.parent_path());
        write_bytes(path, written);
        return testing::AssertionSuccess();
    }
    if (!std::filesystem::exists(path)) {
        return testing::AssertionFailure()
               << "no reference file " << path << "; VARLO_UPDATE_GOLDEN=1 writes the references";
    }
    const Bytes reference = read_bytes(path);
    if (reference == written) return testing::AssertionSuccess();
    const std::filesystem::path written_path = mismatch_folder() / name;
    std::filesystem::create_directories(written_path.parent_path());
    write_bytes(written_path, written);
    std::size_t at = 0;
    while (at < reference.size() && at < written.size() && reference[at] == written[at]) ++at;
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << name << ": " << written.size() << " bytes written, " << reference.size() << " in "
            << path << "; the first difference at offset " << at;
    if (at < reference.size() && at < written.size()) {
        failure << " (" << int{written[at]} << " instead of " << int{reference[at]} << ")";
    }
    return failure << ". What was written: " << written_path
                   << ". If the change is meant, VARLO_UPDATE_GOLDEN=1 rewrites the references.";
}
