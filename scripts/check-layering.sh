#!/usr/bin/env bash
# Keeps the layers apart: SDL only inside src/platform/sdl/, Emscripten only
# inside src/platform/web/, no backend including another backend's files (what
# they share lives in src/platform/input/ and src/platform/present/), no file
# outside src/platform/ reads the clock, files, keyboard, pointer, environment
# or a source of randomness itself, the rules in src/game/ draw and sound
# nothing, and the analysis in src/analysis/ is built on the rules alone.
set -u
cd "$(dirname "$0")/.."
status=0

# One test file is SDL's too: the window test's virtual game pad, a device
# only SDL can make; and the window's benchmarks, which set SDL's own calls
# beside ours.
sdl=$(grep -rlE '#\s*include\s*[<"]SDL' src tools tests bench 2>/dev/null |
  grep -v -e '^src/platform/sdl/' -e '^tests/sdl/pad_driver.cpp$' -e '^bench/sdl/' || true)
if [ -n "$sdl" ]; then
  echo "SDL included outside src/platform/sdl/:"; echo "$sdl"; status=1
fi

ems=$(grep -rlE '#\s*include\s*[<"]emscripten' src tools tests bench 2>/dev/null | grep -v '^src/platform/web/' || true)
if [ -n "$ems" ]; then
  echo "Emscripten included outside src/platform/web/:"; echo "$ems"; status=1
fi

# The backends: every folder of src/platform/ but the shared ones. A file in
# src/ includes a backend's headers only from inside that backend.
shared='fonts input present'
for dir in src/platform/*/; do
  backend=$(basename "$dir")
  case " $shared " in *" $backend "*) continue ;; esac
  crossing=$(grep -rnE "#\s*include\s*\"platform/$backend/" src 2>/dev/null | grep -v "^src/platform/$backend/" || true)
  if [ -n "$crossing" ]; then
    echo "The $backend backend's files included from outside src/platform/$backend/:"; echo "$crossing"; status=1
  fi
done

# The analysis of a deal asks the rules' decisions and nothing else: it
# includes only its own headers and the rules' (game/game.h), and its library
# links only the rules' decisions (varlo_rules), so it can run anywhere the
# rules can, with nothing drawn, sounded or read.
analysis=$(grep -rnE '#\s*include\s*"' src/analysis 2>/dev/null |
  grep -vE '#\s*include\s*"(analysis/[a-z_]+\.h|game/game\.h)"' || true)
if [ -n "$analysis" ]; then
  echo "The analysis includes more than the rules:"; echo "$analysis"; status=1
fi
analysis_links=$(grep -E 'target_link_libraries\(varlo_analysis' src/analysis/CMakeLists.txt 2>/dev/null || true)
if [ "$analysis_links" != "target_link_libraries(varlo_analysis PUBLIC varlo_rules)" ]; then
  echo "The analysis library must link the rules' decisions alone (varlo_rules):"
  echo "${analysis_links:-no target_link_libraries(varlo_analysis ...) in src/analysis/CMakeLists.txt}"
  status=1
fi

# Direct use of the C library's clock, files, console, environment, temporary
# files or randomness in game code.
pattern='(std::)?\b(fopen|fread|fwrite|fgets|fclose|fprintf|printf|getchar|opendir|readdir|clock_gettime|gettimeofday|localtime|gmtime|usleep|nanosleep|getenv|secure_getenv|tmpfile|tmpnam|mkstemp|mkdtemp|getrandom|arc4random)\s*\(|std::(ifstream|ofstream|fstream|filesystem|chrono|this_thread|cout|cin|rand|time|random_device|getenv|tmpfile)\b|\brandom_device\b|(^|[^[:alnum:]_:])(::)?(rand|srand|time|sleep|usleep|getch|kbhit)\s*\(|#\s*include\s*<(fstream|filesystem|chrono|thread|ctime|time\.h|unistd\.h|dirent\.h|sys/)'
direct=$(grep -rnE "$pattern" src --include='*.cpp' --include='*.h' | grep -v '^src/platform/' || true)
if [ -n "$direct" ]; then
  echo "Clock, file, keyboard, pointer, environment or randomness used outside src/platform/:"; echo "$direct"; status=1
fi

# The rules decide and draw nothing: src/game/ includes only its own headers
# and the platform's services, of which it calls the random numbers alone,
# and its libraries (varlo_rules, varlo_game) link none of the game's others.
game_includes=$(grep -rnE '#\s*include\s*"' src/game | grep -vE '#\s*include\s*"(game/[^"]*|platform/dos\.h)"' || true)
if [ -n "$game_includes" ]; then
  echo "The rules include more than game/ and platform/dos.h:"; echo "$game_includes"; status=1
fi
game_calls=$(grep -rnE '\b(dos|bgi)::[A-Za-z_]+' src/game | grep -vE '\bdos::(s?rand|random_state|RandomState)\b' || true)
if [ -n "$game_calls" ]; then
  echo "The rules call the platform for more than random numbers:"; echo "$game_calls"; status=1
fi
game_links=$(find . \( -name 'build*' -o -name node_modules -o -name .git \) -prune -o \
    \( -name CMakeLists.txt -o -name '*.cmake' \) -type f -print |
  xargs perl -0777 -ne 'while (/target_link_libraries\s*\(\s*(varlo_(?:game|rules))\b([^)]*)\)/g) {
      my ($target, $libs) = ($1, $2); $libs =~ s/#[^\n]*//g;
      for (split " ", $libs) {
        print "$ARGV: $target links $_\n" unless /^(PUBLIC|PRIVATE|INTERFACE|varlo_rules|varlo_platform)$/
      } }')
if [ -n "$game_links" ]; then
  echo "The rules' libraries link more than varlo_rules and varlo_platform:"; echo "$game_links"; status=1
fi

[ $status -eq 0 ] && echo "layering: ok"
exit $status
