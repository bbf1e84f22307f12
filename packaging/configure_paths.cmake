# The manual pages carry the paths of the install they belong to. This script
# makes them: when configuring, for the build's own, and again when
# `cmake --install` runs, since --prefix may name another prefix than the one
# configured; then it also installs them (DESTDIR works).
# In: VARLO_PREFIX; VARLO_MANDIR, VARLO_DATADIR, each relative to the prefix
# or absolute; VARLO_TEMPLATES, the folder of the templates; VARLO_OUT, where
# the results go; VARLO_MAN_PAGES, their file names (NAME.SECTION);
# PROJECT_VERSION; and VARLO_INSTALLING when installing.
include("${VARLO_TEMPLATES}/full_path.cmake")
varlo_full_path(_varlo_man "${VARLO_MANDIR}")
varlo_full_path(VARLO_DATA_DIR "${VARLO_DATADIR}")

foreach(_page ${VARLO_MAN_PAGES})
  configure_file("${VARLO_TEMPLATES}/${_page}" "${VARLO_OUT}/${_page}" @ONLY)
  if(VARLO_INSTALLING)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" _section "${_page}")
    file(INSTALL DESTINATION "${_varlo_man}/man${_section}" TYPE FILE FILES "${VARLO_OUT}/${_page}")
  endif()
endforeach()
