#!/usr/bin/env bash
# The analysis in the game's real window under Xvfb. First the platform's
# idle work (a deal's par is worked out in it): it runs in the window's wait
# for input, with no input coming. Then after a lost game (deal
# 807 as a greedy player plays it), after a won one and after its question
# during play, the title says the verdict and A opens the view, which the
# window shows pixel for pixel as the runner's reference pictures do; a
# replay runs, holds at a step and is left, and leaving puts the board back.
#   analysis_test.sh VARLO SDL-ANALYSIS-FIXTURE VARLO-POINTS REFERENCE-DIR SDL-IDLE-PROBE
set -u
game=$(realpath "$1")
fixture=$(realpath "$2")
refs=$(realpath "$4")
probe=$(realpath "$5")

source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/../../scripts/points.sh"
load_points "$3" || { echo "analysis_test: varlo-points printed no points" >&2; exit 1; }
require_tools Xvfb xdotool import convert compare

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
failures=0

cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# A small desktop: the window at 1x.
start_xvfb 1024x768
folder="$XDG_DATA_HOME/varlo"
blue=0000AA
dialog="110 220"    # the game-over dialog's window and a question's
question="150 105"  # a question's window, above the analysis view's
view="300 280"      # the analysis view's window, below its rows of scores
greedy_807="1 0  7 4  2 0  1 1  3 0  1 2  10 0  9 0"

# For $1: the title comes to say $2.
expect_title() {
  wait_for 100 title_is "$2" || fail "$1: the title says '$(xdotool getwindowname "$window")', not '$2'"
}

# The window's 640 x 480 picture in $1, the pointer taken off it first.
window_picture() {
  pointer_to 1010 750
  import -window root "$work/root.png" 2>/dev/null &&
    convert "$work/root.png" -crop "640x480+$win_x+$win_y" +repage "$1" 2>/dev/null
}
# The same for a picture to compare the window with later, taken once the
# game has drawn the pointer on black ground at (625, 455) and taken it off
# again as it left: the game then waits for input with all of its picture
# drawn, and without the pointer. (The game draws the pointer itself: a look
# just after the pointer left may still show it where it was.)
settled_picture() {
  pointer_to $((win_x + 625)) $((win_y + 455)) &&
    wait_for 100 pixel_is 627 460 FFFFFF && pointer_to 1010 750 &&
    wait_for 100 pixel_is 627 460 000000 && window_picture "$1"
}
# The window shows what picture $2 (a file) shows, every pixel.
shows() {
  window_picture "$work/now.png" &&
    [ "$(compare -metric AE "$work/now.png" "$1" null: 2>&1)" = 0 ]
}
shows_reference() { shows "$refs/$1.png"; }
key() { xdotool key "$@"; }

# Starts the game ($2 "won": one stone from its end; else a new game with
# the options after it) in a folder the bundle fills, and closes the about
# box.
start_game() {
  local what=$1 kind=$2
  shift 2
  # A game that a failed check left running goes first.
  if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  game_pid=""
  rm -rf "$work/data" "$work/config"
  mkdir -p "$folder"
  if [ "$kind" = won ]; then "$fixture" "$folder" won; else "$fixture" "$folder"; fi
  (exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
     SDL_FRAMEBUFFER_ACCELERATION=0 "$game" "$@" >"$work/out" 2>"$work/err") &
  game_pid=$!
  if ! wait_for 100 find_game_window; then
    fail "$what: no window named Varlo appeared"; explain_no_window "$game_pid"
    cat "$work/out" "$work/err"; game_pid=""; return 1
  fi
  measure_window
  [ "$win_w" = 640 ] || { fail "$what: the window is $win_w wide, not 640"; return 1; }
  close_about_box "$what"
}

# The game-over dialog, then its button.
game_over() {
  wait_for 100 pixel_is $dialog $blue || { fail "$1: the game-over dialog never showed"; return 1; }
  click $(point_at game_over)
  wait_for 100 pixel_is_not $dialog $blue || { fail "$1: the game-over dialog stayed"; return 1; }
}

# Quits with Esc and "Yes"; the game ends with status 0.
quit_game() {
  key Escape
  wait_for 100 pixel_is $question $blue || { fail "$1: no quit question"; return 1; }
  click $(point_at first_answer)
  wait_for 100 bash -c "! kill -0 $game_pid 2>/dev/null" || { fail "$1: the game did not end"; return 1; }
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ $status -eq 0 ] || fail "$1: the game ended with status $status"
}

# Each placement once its cell shows the stone (its coloured edge, near the
# picture's corner: the symbol in the middle is black).
play_cells() {
  local column row x y
  while read -r column row; do
    read -r x y <<<"$(cell_at "$column" "$row")"
    click $x $y
    wait_for 100 pixel_is_not $((x - 18)) $((y - 20)) 000000 ||
      { fail "$1: no stone came into ($column, $row)"; return 1; }
  done < <(xargs -n 2 <<<"$2")
}

# --- the idle work ---------------------------------------------------------------------
# The probe's sixty slices of a millisecond, no input coming: done within the
# wait, not one a wake of the event wait (a second each).
env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  SDL_FRAMEBUFFER_ACCELERATION=0 timeout 30 "$probe" >"$work/probe" 2>&1
grep -qx "idle work: 60 slices" "$work/probe" || fail "the idle work did not run: $(cat "$work/probe")"

# --- a lost game -------------------------------------------------------------------
lost="the lost game"
if start_game "$lost" new --deal 807 && play_cells "$lost" "$greedy_807" && game_over "$lost"; then
  want="Varlo - deal 807 - winnable until stone 10 - press A to see how"
  expect_title "$lost" "$want"
  settled_picture "$work/ended.png" || fail "$lost: the board never settled"
  key a
  wait_for 100 shows_reference analysis_lost || fail "$lost: the view is not the reference's"
  # "Show me" runs on its own, a stone a quarter second, until the right
  # arrow holds it at a step; then nothing moves.
  click $(point_at show_me)
  window_picture "$work/replay_1.png"
  moved() { ! shows "$work/replay_1.png"; }
  wait_for 100 moved || fail "$lost: the replay does not move"
  key Right
  # Held: the same picture twice, more than a stone's quarter second apart.
  held() { window_picture "$work/held.png" && sleep 0.6 && shows "$work/held.png"; }
  wait_for 30 held || fail "$lost: the replay held at a step still moves"
  key Escape
  wait_for 100 shows_reference analysis_lost || fail "$lost: leaving the replay is not the view again"
  click $(point_at analysis_done)
  wait_for 100 shows "$work/ended.png" || fail "$lost: the board is not as it was"
  title_is "$want" || fail "$lost: the verdict left the title"
  quit_game "$lost"
fi

# --- a won game ---------------------------------------------------------------------
won="the won game"
if start_game "$won" won; then
  play_cells "$won" "0 6" && game_over "$won"
  expect_title "$won" "Varlo - won - press A to see the par"
  settled_picture "$work/ended.png" || fail "$won: the board never settled"
  key A
  wait_for 100 shows_reference analysis_won || fail "$won: the view is not the reference's"
  key Escape
  wait_for 100 shows "$work/ended.png" || fail "$won: the board is not as it was"
  quit_game "$won"
fi

# --- the question during play -----------------------------------------------------------
asked="the question in play"
if start_game "$asked" new --deal 807; then
  settled_picture "$work/board.png" || fail "$asked: the board never settled"
  key a
  wait_for 100 pixel_is $question $blue || fail "$asked: the question never showed"
  click $(point_at first_answer)
  wait_for 100 pixel_is $view $blue || fail "$asked: the view never showed"
  key Escape
  wait_for 100 shows "$work/board.png" || fail "$asked: the board is not as it was"
  # Out of the hall of fame now: A opens the view at once.
  key a
  wait_for 100 pixel_is $view $blue || fail "$asked: the view did not come at once"
  pixel_is_not $question $blue || fail "$asked: the question came again"
  key Return
  wait_for 100 shows "$work/board.png" || fail "$asked: Enter did not close the view"
  expect_title "$asked" "Varlo - deal 807"
  quit_game "$asked"
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "analysis window test: all checks passed"
