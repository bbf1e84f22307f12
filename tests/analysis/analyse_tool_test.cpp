// varlo-analyse as a player runs it: positions of known verdicts (won,
// winnable, lost by the order of the bag), every line it prints played again
// through the game's own rules (each stone legal where it goes, the points
// and the score it claims), the deal it names the same as the game's, and
// every file and command line it must refuse, with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "analysis_support.h"
#include "support/fresh_game.h"
#include "support/game_folder.h"
#include "support/headless_run.h"
#include "support/saved_games.h"
#include "support/screen_points.h"
#include "support/test_files.h"
#include "support/test_sets.h"

namespace {

const std::string tool = std::string(VARLO_BINARY_DIR) + "/tools/analyse/varlo-analyse";

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

ToolRun run_tool(const GameFolder& folder, const std::string& args) {
    const auto out = folder.path("out.txt");
    const auto err = folder.path("err.txt");
    const std::string command =
        "'" + tool + "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(out), read_text(err)};
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A stone into a cell, as the tool names it.
struct Move {
    StoneId stone;
    int column, row;
};

// What the JSON object says, each field taken by its exact place.
struct Answer {
    std::string deal, placed, winnable, par, person_like, positions, version;
    std::string winnable_until, until_settled;
    std::vector<Move> line, par_line, until_line;
};

std::vector<Move> moves_of(const std::string& list) {
    std::vector<Move> moves;
    const std::regex move(R"(\{"stone": (\d+), "column": (\d+), "row": (\d+)\})");
    for (std::sregex_iterator it(list.begin(), list.end(), move), end; it != end; ++it) {
        moves.push_back(
            {static_cast<StoneId>(std::stoi((*it)[1])), std::stoi((*it)[2]), std::stoi((*it)[3])});
    }
    return moves;
}

// The object's shape, its two lists of moves set aside first (a pattern
// over the whole text would be too deep for std::regex).
bool parse_answer(const std::string& json, Answer& a) {
    std::string shape = json;
    std::vector<std::string> lists;
    for (const char* key : {"\"line\": [", "\"par_line\": [", "\"until_line\": ["}) {
        const auto open = shape.find(key);
        if (open == std::string::npos) return false;
        const auto from = open + std::strlen(key) - 1;
        const auto close = shape.find(']', from);
        if (close == std::string::npos) return false;
        lists.push_back(shape.substr(from, close - from + 1));
        shape.replace(from, close - from + 1, "[]");
    }
    // Each list exactly its moves, nothing between or around them.
    for (const std::string& list : lists) {
        std::string again = "[";
        for (const Move& m : moves_of(list)) {
            if (again.size() > 1) again += ", ";
            again += "{\"stone\": " + std::to_string(m.stone) +
                     ", \"column\": " + std::to_string(m.column) +
                     ", \"row\": " + std::to_string(m.row) + "}";
        }
        if (again + "]" != list) return false;
    }
    const std::regex object(
        R"(\{"deal": (\d+|null), "placed": (\d+), "winnable": (true|false|null), "line": \[\], )"
        R"("par": (\d+), "par_line": \[\], "person_like": (\d+), "positions": (\d+), )"
        R"("version": (\d+), "winnable_until": (\d+|null), "until_line": \[\], )"
        R"("until_settled": (true|false)\}\n)");
    std::smatch m;
    if (!std::regex_match(shape, m, object)) return false;
    a.deal = m[1];
    a.placed = m[2];
    a.winnable = m[3];
    a.par = m[4];
    a.person_like = m[5];
    a.positions = m[6];
    a.version = m[7];
    a.winnable_until = m[8];
    a.until_settled = m[9];
    a.line = moves_of(lists[0]);
    a.par_line = moves_of(lists[1]);
    a.until_line = moves_of(lists[2]);
    return true;
}

// A line of the words: "stone 8 (id 21): column 6, row 3, 1 point, score 2".
struct Told {
    int number;
    Move move;
    int points, score;
};

std::vector<Told> told_lines(const std::string& text) {
    std::vector<Told> told;
    const std::regex line(
        R"(  stone (\d+) \(id (\d+)\): column (\d+), row (\d+), (\d+) points?, score (\d+)\n)");
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
        const auto& m = *it;
        told.push_back(
            {std::stoi(m[1]),
             {static_cast<StoneId>(std::stoi(m[2])), std::stoi(m[3]) - 1, std::stoi(m[4]) - 1},
             std::stoi(m[5]),
             std::stoi(m[6])});
    }
    return told;
}

// The live game put at a position, and moves played on from it the way the
// main loop plays a click: the rules' check, place_stone, the history.
class ToolTest : public FreshGameTest {
protected:
    static void put_game_at(const GameState& position) {
        game = position;
        redraw_game();
    }

    // Plays moves on the live game; each must be the next stone and legal.
    static void play_through_the_game(const std::vector<Move>& moves) {
        for (const Move& move : moves) {
            ASSERT_EQ(bag_next(), move.stone) << "stone " << game.bag.position + 1;
            ASSERT_EQ(cell_check(move.column, move.row), PLACE_OK)
                << "stone " << game.bag.position + 1 << " into " << int(move.column) << ", "
                << int(move.row);
            ASSERT_EQ(place_stone(move.column, move.row).stone, move.stone);
        }
    }

    // The words' line played on the live game from where it stands, each
    // stone's number, points and score checked.
    static void play_told(const std::vector<Told>& told) {
        for (const Told& t : told) {
            ASSERT_EQ(t.number, game.bag.position + 1);
            play_through_the_game({t.move});
            EXPECT_EQ(game.history.points[game.history.count - 1], t.points)
                << "stone " << t.number;
            EXPECT_EQ(game.score, t.score) << "stone " << t.number;
        }
    }

    GameFolder folder_{"analyse"};
};

// A position whose verdict is known, asked with --deal or from a saved game:
// the opening, halfway along a winning line, a full board, and one lost by
// the order (the greedy player's game of the first deal it loses, as it
// stands when stuck).
struct Known {
    const char* name;
    GameState position;
    bool from_deal;  // analysed with --deal, else from a saved game
    const char* winnable;
    const char* says;  // in the words
};

TEST_F(ToolTest, PositionsOfKnownVerdictsAndEveryLineItPrints) {
    const std::uint32_t deal = 1000;
    const DealOrder order = bag_order_of_deal(deal);
    const Winnability whole = winnable(opening_position(order));
    ASSERT_EQ(whole.verdict, WIN_YES);
    const LostGame loss = greedy_loss(deal);
    const std::vector<Known> known = {
        {"the opening", opening_position(order), true, "true", "It can be won"},
        {"halfway along a winning line", after_moves(order, whole.line, 30), false, "true",
         "It can be won"},
        {"a full board", after_moves(order, whole.line, whole.line.count), false, "true",
         "It is won."},
        {"lost by the order", loss.end, false, "false", "It can no longer be won"},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(k.name);
        std::string args = "--deal " + std::to_string(deal);
        if (!k.from_deal) {
            write_bytes(folder_.path("savegame.dat"), encode(saved_of(k.position)));
            args = quoted(folder_.path("savegame.dat"));
        }
        const ToolRun json = run_tool(folder_, "--json " + args);
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(json.err, "");
        Answer a;
        ASSERT_TRUE(parse_answer(json.out, a)) << json.out;
        EXPECT_EQ(a.deal, k.from_deal ? std::to_string(deal) : "null");
        EXPECT_EQ(a.placed, std::to_string(k.position.bag.position));
        EXPECT_EQ(a.winnable, k.winnable);
        EXPECT_EQ(a.version, std::to_string(PAR_VERSION));

        // The winning line places every stone left, from the position.
        put_game_at(k.position);
        play_through_the_game(a.line);
        if (a.winnable == "true") {
            EXPECT_EQ(bag_next(), NO_STONE) << "the board is full";
        } else {
            EXPECT_TRUE(a.line.empty());
            EXPECT_EQ(any_legal_move(), 0) << "the stone it stuck on";
        }

        // The par's line: a whole game from the opening that scores the par.
        put_game_at(opening_position(order));
        play_through_the_game(a.par_line);
        EXPECT_EQ(std::to_string(game.score), a.par);
        if (bag_next() != NO_STONE) {
            EXPECT_EQ(any_legal_move(), 0) << "the par's game ended";
        }
        EXPECT_EQ(a.par, std::to_string(par(order).score));
        EXPECT_EQ(a.person_like, std::to_string(person_like_play(order).score));

        // The words: the verdict, and a line from the last winnable position
        // whose every stone, points and score the game agrees with.
        const ToolRun words = run_tool(folder_, args);
        ASSERT_EQ(words.status, 0) << words.err;
        EXPECT_NE(words.out.find(k.says), std::string::npos) << words.out;
        EXPECT_NE(words.out.find("Par " + a.par + " (par version 1)"), std::string::npos);
        const std::vector<Told> told = told_lines(words.out);
        if (a.winnable == "true") {
            EXPECT_EQ(told.size(), a.line.size());
            // A game that can still be won can be so from where it stands.
            EXPECT_EQ(a.winnable_until, a.placed);
            EXPECT_EQ(a.until_line.size(), a.line.size());
            put_game_at(k.position);
        } else {
            const std::regex until(R"(could still be won until stone (\d+),)");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(words.out, m, until)) << words.out;
            const int stones = std::stoi(m[1]);
            ASSERT_LT(stones, k.position.bag.position);
            // The object says the same, with the same line from there.
            EXPECT_EQ(a.winnable_until, std::to_string(stones));
            EXPECT_EQ(a.until_settled, "true");
            ASSERT_EQ(a.until_line.size(), told.size());
            for (std::size_t i = 0; i < told.size(); ++i) {
                EXPECT_EQ(a.until_line[i].stone, told[i].move.stone) << "stone " << told[i].number;
                EXPECT_EQ(a.until_line[i].column, told[i].move.column);
                EXPECT_EQ(a.until_line[i].row, told[i].move.row);
            }
            // The game's own take-backs lead there.
            put_game_at(k.position);
            while (game.bag.position > stones) ASSERT_NE(take_back_last().stone, NO_STONE);
            ASSERT_FALSE(told.empty());
        }
        play_told(told);
        if (!told.empty()) {
            EXPECT_EQ(bag_next(), NO_STONE) << "the board is full";
        }
    }
}

// The deal the tool names is the game's: the runner plays deal 1000's first
// stones along the tool's line and quits; the tool finds the saved game won
// halfway, with the rest of the same line.
TEST_F(ToolTest, ItsDealIsTheGamesDeal) {
    write_bytes(folder_.path("lucky.set"), solid_set(0));
    write_bytes(folder_.path("hiscore.dat"), hall_of_fame(30000));
    const ToolRun first = run_tool(folder_, "--json --deal 1000");
    Answer a;
    ASSERT_TRUE(parse_answer(first.out, a));
    std::string script = "deal 1000\n" + DISMISS_ABOUT;
    for (int i = 0; i < 5; ++i) script += click_cell(a.line[i].column, a.line[i].row);
    script += CONFIRMED_QUIT;
    const RunResult played = run_headless(VARLO_HEADLESS, folder_.dir(), script);
    ASSERT_EQ(played.status, 0) << played.err;
    const ToolRun saved = run_tool(folder_, "--json " + quoted(folder_.path("savegame.dat")));
    ASSERT_EQ(saved.status, 0) << saved.err;
    Answer b;
    ASSERT_TRUE(parse_answer(saved.out, b)) << saved.out;
    EXPECT_EQ(b.placed, "11");
    EXPECT_EQ(b.winnable, "true");
    EXPECT_EQ(b.par, a.par) << "the same deal";
}

TEST_F(ToolTest, FilesItRefusesWithTheReason) {
    const Bytes good = encode(one_placement_game());
    Bytes other_version = good;
    other_version[8] = '2';  // "Varlo 1.2 saved game."
    Bytes cut = good;
    cut.resize(300);
    SavedGame illegal = one_placement_game();
    std::swap(illegal.board[0][1], illegal.board[2][2]);  // stone 1 alone in the middle
    SavedGame wrong_points = one_placement_game();
    wrong_points.points[0] = 2;
    wrong_points.score = 2;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"empty", {}, "is empty"},
        {"another program's", Bytes(600, 'x'), "is not a saved game of Varlo 1.3"},
        {"another version", other_version, "is not a saved game of Varlo 1.3"},
        {"the header alone", Bytes(good.begin(), good.begin() + 23), "is cut short: it has 23"},
        {"cut short", cut, "is cut short: it has 300 of the 526 bytes"},
        {"a stone where it could not go", encode(illegal), "could not have been placed there"},
        {"points the rules do not give", encode(wrong_points), "where the rules give 1"},
    };
    for (const Damage& d : saved_game_damages()) {
        // The opening is a position like any other to analyse, but the game
        // never resumes it.
        if (std::string(d.name) == "position_6") continue;
        SavedGame g = one_placement_game();
        d.apply(g);
        cases.push_back({d.name, encode(g), "is damaged: "});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(folder_.path("savegame.dat"), c.bytes);
        const ToolRun r = run_tool(folder_, quoted(folder_.path("savegame.dat")));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("varlo-analyse: " + folder_.path("savegame.dat").string() + " ", 0),
                  0u)
            << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }

    SavedGame opening = one_placement_game();
    for (const Damage& d : saved_game_damages()) {
        if (std::string(d.name) == "position_6") d.apply(opening);
    }
    write_bytes(folder_.path("savegame.dat"), encode(opening));
    EXPECT_EQ(run_tool(folder_, quoted(folder_.path("savegame.dat"))).status, 0);

    // What is not a regular file is never read, and a FIFO never waited on.
    std::filesystem::create_directory(folder_.path("folder"));
    ASSERT_EQ(mkfifo(folder_.path("fifo").c_str(), 0600), 0);
    const std::pair<const char*, const char*> not_files[] = {
        {"folder", "cannot be read: it is a folder"},
        {"fifo", "cannot be read: it is not a file"},
        {"missing", "cannot be read: there is no such file"},
    };
    for (const auto& [name, reason] : not_files) {
        const ToolRun r = run_tool(folder_, quoted(folder_.path(name)));
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    }
}

TEST_F(ToolTest, CommandLines) {
    write_bytes(folder_.path("savegame.dat"), encode(one_placement_game()));
    const std::string file = quoted(folder_.path("savegame.dat"));
    const std::string usage = "usage: varlo-analyse [--json] --deal N\n";
    struct Case {
        std::string args;
        const char* says;
    } refused[] = {
        {"", "a deal or a saved game to analyse is needed"},
        {"--json", "a deal or a saved game to analyse is needed"},
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"--deal", "--deal needs a number"},
        {"--deal -1", "not '-1'"},
        {"--deal 4294967296", "not '4294967296'"},
        {"--deal 12ab", "not '12ab'"},
        {"--deal 1 --deal=2", "a deal is named twice"},
        {"--deal 1 " + file, "a deal or a saved game, not both"},
        {file + " " + file, "one saved game at a time"},
        {"--help --json", "--help goes alone"},
    };
    for (const Case& c : refused) {
        const ToolRun r = run_tool(folder_, c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(usage), std::string::npos) << c.args;
    }
    const ToolRun help = run_tool(folder_, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(usage, 0), 0u);
    const ToolRun version = run_tool(folder_, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "varlo-analyse " VARLO_VERSION "\n");
    EXPECT_EQ(run_tool(folder_, "--deal=4294967295 --json").status, 0);
    EXPECT_EQ(run_tool(folder_, "-- " + file).status, 0);
}

}  // namespace
