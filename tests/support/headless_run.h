// Playing a script with a runner program (varlo-headless or a stand-in) in a
// game folder: the exit status, what it printed and the tones it played.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    std::string tones;  // "HERTZ MS" a line
};

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs runner --dir DIR --tones FILE SCRIPT; the script, output and tone
// files are made and taken away again in DIR.
inline RunResult run_headless(const char* runner, const std::filesystem::path& dir,
                              const std::string& script) {
    const auto script_path = dir / "test.script";
    const auto out_path = dir / "stdout.txt";
    const auto err_path = dir / "stderr.txt";
    const auto tones_path = dir / "tones.txt";
    std::ofstream(script_path, std::ios::trunc) << script;
    std::filesystem::remove(tones_path);
    const std::string command = std::string("'") + runner + "' --dir '" + dir.string() +
                                "' --tones '" + tones_path.string() + "' '" + script_path.string() +
                                "' > '" + out_path.string() + "' 2> '" + err_path.string() + "'";
    const int raw = std::system(command.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_text(out_path);
    r.err = read_text(err_path);
    r.tones = read_text(tones_path);
    if (std::getenv("VARLO_KEEP_TEST_DIRS") != nullptr) return r;
    for (const auto& p : {script_path, out_path, err_path, tones_path}) std::filesystem::remove(p);
    return r;
}
