# One CTest test per case of a Python end-to-end script that names its cases with --list:
#   add_python_case_tests(PREFIX SCRIPT ARGS...)
# makes PREFIX.NAME for each case, running SCRIPT ARGS... --case NAME; exit code 77 is a skip.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(add_python_case_tests prefix script)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${script} --list
    OUTPUT_VARIABLE cases OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${script}: cannot list the cases")
  endif()
  string(REPLACE "\n" ";" cases "${cases}")
  foreach(name IN LISTS cases)
    add_test(NAME ${prefix}.${name} COMMAND ${Python3_EXECUTABLE} ${script} ${ARGN} --case ${name})
    set_tests_properties(${prefix}.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
endfunction()
