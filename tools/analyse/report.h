// What varlo-analyse says of a position: a few lines a person reads, or one
// JSON object for programs.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/analysis.h"

namespace analyse {

struct Report {
    bool deal_known = false;
    std::uint32_t deal = 0;
    std::string file;  // the saved game's name when it came from one
    GameState position{};
    GameVerdict verdict;  // of the position: its own search and, if lost, the walk back
    Par par;
    Play person_like;
};

// The verdict, the par and the person-like score, then a winning line (from
// the position, or from the last position that could be won), one stone a
// line with its cell (columns and rows counted from 1) and points.
std::string report_text(const Report& report);
// {"deal": N or null, "placed": K, "winnable": true|false|null, "line": [...],
//  "par": P, "par_line": [...], "person_like": S, "positions": NODES,
//  "version": V, "winnable_until": K or null, "until_line": [...],
//  "until_settled": true|false}, columns and rows counted from 0 as the game
//  stores them.
std::string report_json(const Report& report);

}  // namespace analyse
