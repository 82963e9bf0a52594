# zedo_test(NAME name SOURCES ... LIBS ...): one GoogleTest program, one CTest entry.
function(zedo_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} zedo_runtime GTest::gtest)
  target_compile_definitions(${ARG_NAME} PRIVATE ZEDO_SHARED_DIR="${ZEDO_SHARED_DIR}"
                                                 ZEDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 900)
endfunction()
