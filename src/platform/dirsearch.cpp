// The directory search: findfirst collects the ordinary files whose names
// match a DOS pattern, without regard to case, and findnext hands them out.
// The listing and every look at a file go through the file seam.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/files.h"

namespace dos {

static char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' any run of characters, '?' exactly one; letters match either case.
static bool matches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

static void fill(ffblk* block) {
    const std::string& name = block->matches_[block->next_];
    std::memset(block->ff_name, 0, sizeof block->ff_name);
    std::memcpy(block->ff_name, name.data(), name.size());  // at most 12, checked when found
    ++block->next_;
}

int findfirst(const char* pattern, ffblk* block, int /*attrib: always ordinary files*/) {
    if (block == nullptr) return -1;
    block->matches_.clear();
    block->next_ = 0;
    block->ff_name[0] = '\0';
    block->ff_fsize = 0;
    if (pattern == nullptr) return -1;

    const std::string_view whole(pattern);
    const std::size_t cut = whole.find_last_of("/\\");
    const std::string dir = cut == std::string_view::npos ? std::string(".")
                            : cut == 0                    ? std::string("/")
                                                          : std::string(whole.substr(0, cut));
    std::string_view wanted = cut == std::string_view::npos ? whole : whole.substr(cut + 1);
    // "*.*" means every file on DOS, also one without a dot in its name.
    if (wanted == "*.*") wanted = "*";

    std::vector<std::string> names;
    if (file_ops().list(dir.c_str(), names) != 0) return -1;
    std::vector<std::string> found;
    for (const std::string& name : names) {
        // Dot-files are the hidden files here; names the game cannot keep are skipped.
        if (name.empty() || name[0] == '.' || name.size() > 12) continue;
        if (!matches(wanted, name)) continue;
        // Only what is a regular file, a link to one too; never a folder or FIFO.
        FileStatus status;
        if (file_ops().status((dir + "/" + name).c_str(), true, status) != 0 ||
            status.kind != FileKind::REGULAR)
            continue;
        found.push_back(name);
    }
    if (found.empty()) return -1;
    std::sort(found.begin(), found.end());  // byte order: the same on every file system
    block->matches_ = std::move(found);
    block->dir_ = dir;
    return findnext(block);
}

int findnext(ffblk* block) {
    if (block == nullptr) return -1;
    while (block->next_ < block->matches_.size()) {
        const std::string path = block->dir_ + "/" + block->matches_[block->next_];
        // A file deleted (or turned into a folder) since findfirst is passed over.
        FileStatus status;
        if (file_ops().status(path.c_str(), true, status) != 0 ||
            status.kind != FileKind::REGULAR) {
            ++block->next_;
            continue;
        }
        block->ff_fsize =
            status.size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(status.size);
        fill(block);
        return 0;
    }
    return -1;
}

}  // namespace dos
