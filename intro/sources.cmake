# The intro's source files and its shipped scroll text. The host build (intro/CMakeLists.txt)
# and the DOS build (platform/dos/programs/CMakeLists.txt) compile the same lists.

# The load image's checksum and the board's record: plain code that the host tools share. The
# CRC's portable choice (INTRO_CRC_CHOICE) is what a build without a faster CRC of its own links.
set(INTRO_CRC_CHOICE ${CMAKE_CURRENT_LIST_DIR}/crc32_choice.cpp)
set(INTRO_IMAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/board_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crc32_sliced.cpp
  ${INTRO_CRC_CHOICE}
  ${CMAKE_CURRENT_LIST_DIR}/image_checksum.cpp)
# The program's core: drawing, bars, scroller, trailer, self-check.
set(INTRO_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/intro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/own_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/self_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trailer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga.cpp)
set(INTRO_MAIN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/main.cpp)

# The shipped scroll text: exactly 154 printable bytes, no line end.
set(INTRO_SCROLL_TEXT ${CMAKE_CURRENT_LIST_DIR}/scrolltext.txt)
