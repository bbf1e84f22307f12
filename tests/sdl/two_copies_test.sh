#!/usr/bin/env bash
# Two copies of the game in one folder: the game in a real window under Xvfb
# beside a second copy, the headless runner, which saves a game of its own
# while the window's game is on the board.
#   - The window's game resumed the saved game; the other copy resumes it too,
#     takes a stone back and quits, saving its game. The window's Quit then
#     asks before its game takes that one's place: Yes saves the window's
#     game, No keeps the other's. SIGTERM and the close button, which cannot
#     ask, keep the other's and say so on standard error.
#   - Alone in the folder, the window's Quit saves its game without a question.
#   - A new game on which nothing was placed, ended by SIGTERM, saves nothing
#     and leaves the other copy's saved game.
#   two_copies_test.sh VARLO VARLO-HEADLESS SDL-END-FIXTURE X11-CLOSE VARLO-POINTS
set -u
game=$(realpath "$1")
runner=$(realpath "$2")
fixture=$(realpath "$3")
closer=$(realpath "$4")
screens=$(realpath "$(dirname "$0")/../fixtures/screens")

source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/../../scripts/points.sh"
load_points "$5" || { echo "two_copies_test: varlo-points printed no points" >&2; exit 1; }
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
start_xvfb 1024x768
folder="$XDG_DATA_HOME/varlo"  # the game plays in its game folder
kept_line="another copy of Varlo saved its game there meanwhile, and that one is kept"

# A cell that a new game leaves empty and the fixture's saved game fills:
# drawn once the saved game is read and resumed.
resumed() { pixel_is_not 70 330 000000; }
# The question window as its reference screen shows it (question_quit,
# question_other_copy), pixel for pixel.
question_shows() {
  import -window root "$work/root.png" 2>/dev/null
  convert "$work/root.png" -crop "301x131+$((win_x + 100))+$((win_y + 100))" +repage "$work/shown.png" 2>/dev/null
  convert "$screens/$1.png" -crop 301x131+100+100 +repage "$work/wanted.png" 2>/dev/null
  [ "$(compare -metric AE "$work/shown.png" "$work/wanted.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]
}

# A folder with the fixture's saved game and a hall of fame none of these
# games enters; the game in a window on it, its about box closed. With
# "resume", once it has resumed the saved game.
start_game() {
  local what=$1 how=$2
  rm -rf "$folder" "$work/config"
  mkdir -p "$folder"
  "$fixture" write "$folder" full
  [ "$how" = new ] && rm "$folder/savegame.dat"
  (cd "$folder" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
     HOME="$work" "$game" >"$work/out" 2>"$work/err") &
  game_pid=$!
  if ! wait_for 100 find_window; then
    fail "$what: no window named Varlo appeared"; explain_no_window "$game_pid"; game_pid=""
    return 1
  fi
  measure_window
  close_about_box "$what" || return 1
  pointer_to $((win_x + 600)) $((win_y + 450))  # off the questions
  if [ "$how" = resume ]; then
    wait_for 100 resumed || { fail "$what: the saved game was not resumed"; return 1; }
  fi
}

# The other copy: resumes the game the folder holds, takes back its last
# stone and quits, saving its game anew, one stone less far on.
other_copy_saves() {
  local before title_x title_y item_x item_y
  before=$(stat -c %i "$folder/savegame.dat")
  read -r title_x title_y item_x item_y <<<"$(menu_at take_back)"
  printf 'click %s\nclick %s %s\nclick %s %s\nkey 27\nclick %s\n' "$(point_at quiet)" \
    "$title_x" "$title_y" "$item_x" "$item_y" "$(point_at first_answer)" >"$work/other.script"
  "$runner" --dir "$folder" "$work/other.script" >/dev/null 2>&1 ||
    { fail "$1: the other copy ended with status $?"; return 1; }
  [ "$("$fixture" show "$folder")" = "saved 70" ] && [ "$(stat -c %i "$folder/savegame.dat")" != "$before" ] ||
    { fail "$1: the other copy did not save its game anew"; return 1; }
}

# Esc and Yes in the window: the Quit confirmed.
quit_game() {
  xdotool key Escape
  wait_for 100 question_shows question_quit || { fail "$1: 'Really quit?' never showed"; return 1; }
  xdotool key y
}

# The game's end (expect_end), and whether standard error says that the
# other copy's game was kept.
expect_end_saying() {
  local what=$1 want=$2 said=$3
  expect_end "$what" "$want"
  if grep -qF "$kept_line" "$work/err"; then
    [ "$said" = said ] || fail "$what: standard error says the other's game was kept: $(cat "$work/err")"
  else
    [ "$said" = quiet ] || fail "$what: standard error does not say the other's game was kept: $(cat "$work/err")"
  fi
}

# The window's game goes on at 71 stones; the other copy's is at 70.
for answer in y n; do
  what="Quit, then $answer to saving over the other's game"
  if start_game "$what" resume && other_copy_saves "$what" && quit_game "$what"; then
    if wait_for 100 question_shows question_other_copy; then
      xdotool key "$answer"
    else
      fail "$what: the question about the other copy's game never showed"
    fi
    if [ $answer = y ]; then
      expect_end_saying "$what" "saved 71;" quiet
    else
      expect_end_saying "$what" "saved 70;" quiet
    fi
  fi
done

what="SIGTERM after the other copy saved"
if start_game "$what" resume && other_copy_saves "$what"; then
  kill -TERM "$game_pid"
  expect_end_saying "$what" "saved 70;" said
fi

what="the close button after the other copy saved"
if start_game "$what" resume && other_copy_saves "$what"; then
  "$closer" "$window"
  expect_end_saying "$what" "saved 70;" said
fi

what="Quit alone in the folder"
if start_game "$what" resume && quit_game "$what"; then
  expect_end_saying "$what" "saved 71;" quiet
fi

# A new game, nothing placed: its SIGTERM saves nothing, and takes nothing
# away, while the other copy resumes the saved game put there meanwhile.
what="SIGTERM of a new game"
if start_game "$what" new; then
  mkdir -p "$work/other" && "$fixture" write "$work/other" full
  cp "$work/other/savegame.dat" "$folder/"
  other_copy_saves "$what"
  kill -TERM "$game_pid"
  expect_end_saying "$what" "saved 70;" quiet
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "two copies window test: all checks passed"
