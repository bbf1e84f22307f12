# The AppStream metainfo from its template. Its web addresses are the
# project's own and are given when configuring, for there is no public home
# to name otherwise: VARLO_HOMEPAGE (the project's page) and
# VARLO_SCREENSHOT_URL (a web folder holding the pictures of docs/screens).
# Either may be empty, and then it is left out.
# In: VARLO_TEMPLATE, VARLO_OUT, PROJECT_VERSION, VARLO_HOMEPAGE, VARLO_SCREENSHOT_URL.
# Runs in the build and on its own: cmake -D... -P metainfo.cmake

set(VARLO_METAINFO_URLS "")
if(VARLO_HOMEPAGE)
  string(APPEND VARLO_METAINFO_URLS "\n  <url type=\"homepage\">${VARLO_HOMEPAGE}</url>")
endif()
if(VARLO_SCREENSHOT_URL)
  string(APPEND VARLO_METAINFO_URLS "\n  <screenshots>")
  set(_default " type=\"default\"")
  foreach(_shot
      "board.png|The board after the opening"
      "game-with-hints.png|A game in progress, the legal cells for the next stone hatched"
      "bag.png|The view into the bag")
    string(REPLACE "|" ";" _shot "${_shot}")
    list(GET _shot 0 _file)
    list(GET _shot 1 _caption)
    string(APPEND VARLO_METAINFO_URLS "\n    <screenshot${_default}>"
      "\n      <caption>${_caption}</caption>"
      "\n      <image type=\"source\" width=\"640\" height=\"480\">${VARLO_SCREENSHOT_URL}/${_file}</image>"
      "\n    </screenshot>")
    set(_default "")
  endforeach()
  string(APPEND VARLO_METAINFO_URLS "\n  </screenshots>")
endif()
configure_file("${VARLO_TEMPLATE}" "${VARLO_OUT}" @ONLY)
