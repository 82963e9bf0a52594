# Test programs compile as unity builds: their sources in batches of a few files, so that the
# GoogleTest headers are read once per batch, not once per file.
option(ZEDO_UNITY_TESTS "Compile test programs in unity batches" ON)
set(ZEDO_UNITY_BATCH_SIZE 4 CACHE STRING "Source files per unity batch of a test program")

# zedo_test(NAME name SOURCES ... LIBS ...): one GoogleTest program, one CTest entry.
function(zedo_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
  set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ${ZEDO_UNITY_TESTS}
                                               UNITY_BUILD_BATCH_SIZE ${ZEDO_UNITY_BATCH_SIZE})
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} zedo_runtime GTest::gtest)
  target_compile_definitions(${ARG_NAME} PRIVATE ZEDO_SHARED_DIR="${ZEDO_SHARED_DIR}"
                                                 ZEDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Test code is optimized for compile time: -Og compiles the test programs in less than half
  # the processor time of -O2 and keeps them debuggable; the code under test is built with the
  # product's flags in its own libraries.
  target_compile_options(${ARG_NAME} PRIVATE -Og)
  if(ZEDO_SANITIZE OR WIN32)
    # The checking builds keep line tables only, enough for sanitizer and crash reports; the
    # full debug information of the plain native build stays for debugging the tests.
    target_compile_options(${ARG_NAME} PRIVATE -g1)
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 900)
endfunction()
