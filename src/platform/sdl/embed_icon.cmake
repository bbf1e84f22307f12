# Turns the game's icon (a PNG drawn by varlo-setconv) into a C++ source file
# holding its bytes, so the window's icon needs no file at run time.
#   cmake -DPNG=icon.png -DOUT=window_icon_data.cpp -P embed_icon.cmake
file(READ "${PNG}" _hex HEX)
string(LENGTH "${_hex}" _digits)
math(EXPR _size "${_digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1\n    " _hex "${_hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " _bytes "${_hex}")
file(WRITE "${OUT}.new"
  "// The game's icon as a PNG, made when the game is built; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace sdl {\n\n"
  "extern const unsigned char WINDOW_ICON_PNG[] = {\n    ${_bytes}};\n"
  "extern const std::size_t WINDOW_ICON_PNG_SIZE = ${_size};\n\n"
  "}  // namespace sdl\n")
file(RENAME "${OUT}.new" "${OUT}")
