# The game's dialogs and the instructions viewer, built into varlo_screens.
target_sources(varlo_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/about_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_over_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/choose_stoneset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instructions_viewer.cpp)
target_link_libraries(varlo_screens PUBLIC varlo_gui)
