# The generator's source files. The host build (generator/CMakeLists.txt) and the DOS build
# (platform/dos/programs/CMakeLists.txt) compile the same list.
set(GENERATOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bulletin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configuration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/environment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_trap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quotes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_operations.cpp)
