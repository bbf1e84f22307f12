#!/usr/bin/env bash
# Keeps the layers apart: SDL only inside src/platform/sdl/, and no file
# outside src/platform/ reads the clock, files, keyboard or pointer itself.
set -u
cd "$(dirname "$0")/.."
status=0

sdl=$(grep -rlE '#\s*include\s*[<"]SDL' src tools tests bench 2>/dev/null | grep -v '^src/platform/sdl/' || true)
if [ -n "$sdl" ]; then
  echo "SDL included outside src/platform/sdl/:"; echo "$sdl"; status=1
fi

# Direct use of the C library's clock, files, console or randomness in game code.
pattern='(std::)?\b(fopen|fread|fwrite|fgets|fclose|fprintf|printf|getchar|opendir|readdir|clock_gettime|gettimeofday|localtime|gmtime|usleep|nanosleep)\s*\(|std::(ifstream|ofstream|fstream|filesystem|chrono|this_thread|cout|cin|rand|time)\b|(^|[^[:alnum:]_:])(::)?(rand|srand|time|sleep|usleep|getch|kbhit)\s*\(|#\s*include\s*<(fstream|filesystem|chrono|thread|ctime|time\.h|unistd\.h|dirent\.h|sys/)'
direct=$(grep -rnE "$pattern" src --include='*.cpp' --include='*.h' | grep -v '^src/platform/' || true)
if [ -n "$direct" ]; then
  echo "Clock, file, keyboard or pointer used outside src/platform/:"; echo "$direct"; status=1
fi

[ $status -eq 0 ] && echo "layering: ok"
exit $status
