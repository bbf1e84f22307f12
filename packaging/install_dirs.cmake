# Where an install puts Varlo, each relative to the prefix or absolute: the
# game in VARLO_INSTALL_GAMEDIR (bin by default; the Debian package puts it
# in games), the tools of packaging/CMakeLists.txt in bin, the stone sets and
# help text in VARLO_INSTALL_DATADIR. And how the game finds those bundled
# files from the folder it is in: VARLO_DATA_FROM_GAME in an install (moved
# or not), VARLO_BUILD_FROM_GAME the build tree's top in the build (the game
# is built in src/flow), VARLO_DATA_INSTALLED where this build installs them.
include(GNUInstallDirs)
if(NOT DEFINED VARLO_INSTALL_GAMEDIR)
  set(VARLO_INSTALL_GAMEDIR "${CMAKE_INSTALL_BINDIR}")
endif()
if(NOT DEFINED VARLO_INSTALL_DATADIR)
  set(VARLO_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/varlo")
endif()

set(VARLO_PREFIX "${CMAKE_INSTALL_PREFIX}")
include(${CMAKE_CURRENT_LIST_DIR}/full_path.cmake)
varlo_full_path(_varlo_game_dir "${VARLO_INSTALL_GAMEDIR}")
varlo_full_path(VARLO_DATA_INSTALLED "${VARLO_INSTALL_DATADIR}")
file(RELATIVE_PATH VARLO_DATA_FROM_GAME "${_varlo_game_dir}" "${VARLO_DATA_INSTALLED}")
file(RELATIVE_PATH VARLO_BUILD_FROM_GAME "${CMAKE_BINARY_DIR}/src/flow" "${CMAKE_BINARY_DIR}")
foreach(_place VARLO_DATA_FROM_GAME VARLO_BUILD_FROM_GAME)
  if("${${_place}}" STREQUAL "")
    set(${_place} ".")
  endif()
endforeach()
