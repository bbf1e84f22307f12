# varlo_full_path(OUT DIR): DIR, relative to VARLO_PREFIX or absolute, as a
# normal absolute path without a trailing slash.
function(varlo_full_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(_path "${dir}")
  else()
    set(_path "${VARLO_PREFIX}/${dir}")
  endif()
  cmake_path(NORMAL_PATH _path)
  string(REGEX REPLACE "(.)/$" "\\1" _path "${_path}")
  set(${out} "${_path}" PARENT_SCOPE)
endfunction()
