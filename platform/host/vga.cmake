# The VGA graphics side of the host PC: DAC and retrace ports, ROM fonts, keyboard, the session
# and the presenters (capture files, SDL2 window, terminal). Included by
# platform/host/CMakeLists.txt.
#   pc_host_vga  object library, like pc_host_novga, so static link order cannot drop it
# Debian packages: libsdl2-dev libpng-dev libgif-dev zlib1g-dev; at run time the fonts of
# console-data and console-setup-linux. SDL2 is not linked: only its headers are used here, and
# presenters/sdl_library.cpp opens the library when a window is tried.

find_package(SDL2 REQUIRED CONFIG)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(ZLIB REQUIRED)

set(PC_HOST_VGA_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/vga/dac.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga/status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga/mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga/font_psf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga/font_rom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/bios_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/pc_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/terminal_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/sdl_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/capture/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/capture/png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/capture/gif.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenters/session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenters/capture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenters/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenters/sdl_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenters/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenters/terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenters/terminal_layout.cpp
  CACHE INTERNAL "Sources of pc_host_vga")
set(PC_HOST_VGA_LIBRARIES PNG::PNG GIF::GIF ZLIB::ZLIB ${CMAKE_DL_LIBS}
  CACHE INTERNAL "Libraries of pc_host_vga")
set(PC_HOST_VGA_INCLUDES ${SDL2_INCLUDE_DIRS} CACHE INTERNAL "Header folders of pc_host_vga")

add_library(pc_host_vga OBJECT ${PC_HOST_VGA_SOURCES})
target_include_directories(pc_host_vga PUBLIC ${PROJECT_SOURCE_DIR} ${PC_HOST_VGA_INCLUDES})
target_link_libraries(pc_host_vga PUBLIC pc_host ${PC_HOST_VGA_LIBRARIES})

# The graphics side's tests (the window test adds its intro case once the tree has been read).
if(NOT PC_HOST_NO_TESTS)
  if(EXISTS ${PROJECT_SOURCE_DIR}/tests/unit/host_vga/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/unit/host_vga ${CMAKE_CURRENT_BINARY_DIR}/vga_unit_tests)
  endif()
  if(EXISTS ${PROJECT_SOURCE_DIR}/tests/e2e/window/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/e2e/window ${CMAKE_CURRENT_BINARY_DIR}/window_tests)
  endif()
endif()
