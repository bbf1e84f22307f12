// The game's command line on arbitrary bytes, the words split at each NUL:
// parsed without reading outside them; a refusal says why (and names a word
// of the command line when it names one), and a deal is named once at most.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"varlo"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    const int argc = static_cast<int>(words.size());
    const dos::GameArgs args = dos::parse_game_args(argc, argv.data(), 1798099200);
    // Two deal options (--deal, --deal=N, --daily) are one too many, even
    // where one stands as the other's value, which is then no number.
    int deal_words = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        deal_words += w == "--deal" || w == "--daily" || w.starts_with("--deal=") ? 1 : 0;
    }
    if (deal_words > 1 && args.result != dos::GameArgs::USAGE_ERROR) std::abort();
    if (args.result == dos::GameArgs::USAGE_ERROR) {
        if (args.error == nullptr || args.error[0] == '\0') std::abort();
        if (args.word != nullptr) {
            const std::string named = args.word;
            bool ours = false;
            for (const std::string& w : words) ours = ours || w.ends_with(named);
            if (!ours) std::abort();
        }
    }
    return 0;
}
