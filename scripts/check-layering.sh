#!/usr/bin/env bash
# Keeps the layers apart: SDL only inside src/platform/sdl/, Emscripten only
# inside src/platform/web/, no backend including another backend's files (what
# they share lives in src/platform/input/ and src/platform/present/), and no file outside src/platform/
# reads the clock, files, keyboard, pointer, environment or a source of
# randomness itself.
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

# Direct use of the C library's clock, files, console, environment, temporary
# files or randomness in game code.
pattern='(std::)?\b(fopen|fread|fwrite|fgets|fclose|fprintf|printf|getchar|opendir|readdir|clock_gettime|gettimeofday|localtime|gmtime|usleep|nanosleep|getenv|secure_getenv|tmpfile|tmpnam|mkstemp|mkdtemp|getrandom|arc4random)\s*\(|std::(ifstream|ofstream|fstream|filesystem|chrono|this_thread|cout|cin|rand|time|random_device|getenv|tmpfile)\b|\brandom_device\b|(^|[^[:alnum:]_:])(::)?(rand|srand|time|sleep|usleep|getch|kbhit)\s*\(|#\s*include\s*<(fstream|filesystem|chrono|thread|ctime|time\.h|unistd\.h|dirent\.h|sys/)'
direct=$(grep -rnE "$pattern" src --include='*.cpp' --include='*.h' | grep -v '^src/platform/' || true)
if [ -n "$direct" ]; then
  echo "Clock, file, keyboard, pointer, environment or randomness used outside src/platform/:"; echo "$direct"; status=1
fi

[ $status -eq 0 ] && echo "layering: ok"
exit $status
