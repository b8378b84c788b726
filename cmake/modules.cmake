# One library per source folder group, one test program per library.
#
# timberline_module(NAME DIRS d1 d2 ... DEPS l1 l2 ... [EXCLUDE file ...])
#   builds src/<d>/**/*.cpp into NAME (an INTERFACE library while a module has
#   no sources yet) and tests/<d>/**/*_test.cpp into test_<NAME>.
set(TIMBERLINE_MODULES "" CACHE INTERNAL "")

function(timberline_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  set(tests "")
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
    file(GLOB_RECURSE found_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*_test.cpp)
    list(APPEND tests ${found_tests})
  endforeach()
  foreach(skip IN LISTS M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${skip}$")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  if(tests)
    set(TIMBERLINE_MODULES "${TIMBERLINE_MODULES};${name}" CACHE INTERNAL "")
    set_property(GLOBAL PROPERTY "${name}_TESTS" "${tests}")
  endif()
endfunction()

# Every test file reads Google Test's headers: parsed once per test program instead of once per
# file. Test files themselves build at -O1 in Release and unoptimised under the sanitizers: their
# expansions of the test macros cost the optimiser most of a test build, while the game code they
# test stays as optimised as the build makes it.
function(timberline_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <filesystem> <functional> <memory>
                            <string> <vector>)
  if(TIMBERLINE_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  endif()
endfunction()

# Test programs are made after every module exists, so a test may link a
# module declared after its own.
function(timberline_module_tests)
  foreach(name IN LISTS TIMBERLINE_MODULES)
    if(name STREQUAL "")
      continue()
    endif()
    get_property(tests GLOBAL PROPERTY "${name}_TESTS")
    add_executable(test_${name} ${tests} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ${name} GTest::gtest GTest::gmock Threads::Threads)
    timberline_test_headers(test_${name})
    # Case names come from each suite's name generator; the printed parameter stays out of
    # the ctest name, so names are short and the same from build to build.
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS unit)
  endforeach()
endfunction()
