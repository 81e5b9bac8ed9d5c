# One static library per source folder, its sources listed in the folder's
# CMakeLists.txt (tests/layering_test.sh checks that none is left out).
function(velkaro_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Real-world tag files from other projects' test suites live outside the
# repository: beside the checkout, or in the workplace's shared folder.
set(VELKARO_TESTDATA_DIR "" CACHE PATH "Folder holding id3/ test files")
if(NOT VELKARO_TESTDATA_DIR)
  foreach(candidate "${PROJECT_SOURCE_DIR}/../shared/testdata" "/work/shared/testdata")
    if(EXISTS "${candidate}/id3")
      get_filename_component(VELKARO_TESTDATA_DIR "${candidate}" ABSOLUTE)
      break()
    endif()
  endforeach()
endif()

# One test program per test folder, its *_test.cpp files listed beside it.
# WINDOW: the test program drives Qt windows (offscreen); its tests carry the
# label "window", so that ctest -LE window leaves them out.
function(velkaro_test name)
  cmake_parse_arguments(ARG "WINDOW" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} velkaro_test_support)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VELKARO_TESTDATA_DIR="${VELKARO_TESTDATA_DIR}"
    VELKARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELKARO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(properties TIMEOUT 300)
  if(ARG_WINDOW)
    list(APPEND properties LABELS window)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()
