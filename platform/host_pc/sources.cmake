# The host PC without its graphics side and without main(): the host build's pc_host and the
# fuzz targets of tests/fuzz/ compile the same list.
set(PC_HOST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/board/bus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/halt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/ports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine/setup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine/command_tail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine/front_end.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine/program_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine/line_ends.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/memory_blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/drives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/folder_listings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/held_writes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/faults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/temporary_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/host_failures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/find.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/exit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_screen/speaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_screen/break.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_screen/video_bios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_screen/render.cpp)
