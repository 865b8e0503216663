# The libFuzzer targets of tests/fuzz/ inside the host build: built with clang++ as a project of
# their own, and run for a few seconds each from their committed corpus as CTest tests
# (fuzz.NAME). They need clang with its libFuzzer runtime (scripts/install-deps.sh).
include(ExternalProject)
find_program(PC_CLANGXX NAMES clang++ clang++-14)
set(PC_FUZZ_SECONDS 5 CACHE STRING "how long each fuzz test runs")
set(fuzz_probe ${CMAKE_BINARY_DIR}/fuzz_probe.cpp)
file(WRITE ${fuzz_probe} "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
set(fuzz_ready 1)
if(PC_CLANGXX)
  execute_process(COMMAND ${PC_CLANGXX} -fsanitize=fuzzer,address,undefined ${fuzz_probe} -o ${CMAKE_BINARY_DIR}/fuzz_probe
    RESULT_VARIABLE fuzz_ready OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT fuzz_ready EQUAL 0)
  message(FATAL_ERROR "the fuzz tests need clang++ with -fsanitize=fuzzer (Debian: clang, libclang-rt-14-dev)")
endif()

set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
set(fuzz_targets config_reader quotes_reader quote_passes data_items dos_names trailer introtext_input door_input
  display_formats)
set(fuzz_binaries)
foreach(name ${fuzz_targets})
  list(APPEND fuzz_binaries ${fuzz_dir}/${name}_fuzzer)
endforeach()
ExternalProject_Add(fuzzers
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${fuzz_dir}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${PC_CLANGXX} -DCMAKE_BUILD_TYPE=Debug -DPC_WERROR=${PC_WERROR}
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${fuzz_binaries})
foreach(name ${fuzz_targets})
  add_test(NAME fuzz.${name}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_fuzzer.sh ${fuzz_dir}/${name}_fuzzer
            ${CMAKE_CURRENT_LIST_DIR}/corpus/${name} ${PC_FUZZ_SECONDS})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endforeach()
