# The points that scripts click, as varlo-points prints them from the game's
# own layout; sourced by the shell scripts that drive the game.
#   load_points VARLO-POINTS    reads them (status 1 when none came)
#   point_at NAME               "X Y" of a named point: quiet, rest,
#                               first_answer, second_answer, game_over, return,
#                               show_me, watch, analysis_done, replay_pause,
#                               replay_step, replay_leave
#   cell_at COLUMN ROW          "X Y" of the middle of a board cell
#   menu_at COMMAND             "TITLE_X TITLE_Y ROW_X ROW_Y" of a menu command
#                               (new_game, show_moves, settings, ...)
declare -A varlo_points

load_points() {
  local name values
  while read -r name values; do varlo_points[$name]=$values; done < <("$1")
  [ -n "${varlo_points[cell]:-}" ]
}

point_at() { echo "${varlo_points[$1]}"; }

cell_at() {
  local x y w h
  read -r x y w h <<<"${varlo_points[cell]}"
  echo "$((x + w * $1)) $((y + h * $2))"
}

menu_at() { echo "${varlo_points[menu_$1]}"; }
