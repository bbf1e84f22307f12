# The launcher and the manual pages carry the paths of the install they belong
# to. This script makes them: when configuring, for the build's own launcher,
# and again when `cmake --install` runs, since --prefix may name another
# prefix than the one configured; then it also installs them (DESTDIR works).
# In: VARLO_PREFIX; VARLO_BINDIR, VARLO_MANDIR, VARLO_GAMEDIR, VARLO_DATADIR,
# each relative to the prefix or absolute; VARLO_TEMPLATES, the folder of the
# templates; VARLO_OUT, where the results go; PROJECT_VERSION; and
# VARLO_INSTALLING when installing.

function(_varlo_full out dir)
  if(IS_ABSOLUTE "${dir}")
    set(_path "${dir}")
  else()
    set(_path "${VARLO_PREFIX}/${dir}")
  endif()
  cmake_path(NORMAL_PATH _path)
  string(REGEX REPLACE "(.)/$" "\\1" _path "${_path}")
  set(${out} "${_path}" PARENT_SCOPE)
endfunction()

_varlo_full(_varlo_bin "${VARLO_BINDIR}")
_varlo_full(_varlo_man "${VARLO_MANDIR}")
_varlo_full(_varlo_game_dir "${VARLO_GAMEDIR}")
_varlo_full(VARLO_DATA_DIR "${VARLO_DATADIR}")
set(VARLO_GAME_FULL "${_varlo_game_dir}/varlo")
set(VARLO_DATA_FULL "${VARLO_DATA_DIR}")
# The same places seen from the launcher's folder, for a tree that was moved.
file(RELATIVE_PATH VARLO_GAME_FROM_BIN "${_varlo_bin}" "${VARLO_GAME_FULL}")
file(RELATIVE_PATH VARLO_DATA_FROM_BIN "${_varlo_bin}" "${VARLO_DATA_FULL}")

configure_file("${VARLO_TEMPLATES}/varlo.sh.in" "${VARLO_OUT}/varlo" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
configure_file("${VARLO_TEMPLATES}/varlo.6" "${VARLO_OUT}/varlo.6" @ONLY)
configure_file("${VARLO_TEMPLATES}/varlo-setconv.1" "${VARLO_OUT}/varlo-setconv.1" @ONLY)
configure_file("${VARLO_TEMPLATES}/varlo-analyse.1" "${VARLO_OUT}/varlo-analyse.1" @ONLY)

if(VARLO_INSTALLING)
  file(INSTALL DESTINATION "${_varlo_bin}" TYPE PROGRAM FILES "${VARLO_OUT}/varlo")
  file(INSTALL DESTINATION "${_varlo_man}/man6" TYPE FILE FILES "${VARLO_OUT}/varlo.6")
  file(INSTALL DESTINATION "${_varlo_man}/man1" TYPE FILE FILES "${VARLO_OUT}/varlo-setconv.1"
    "${VARLO_OUT}/varlo-analyse.1")
endif()
