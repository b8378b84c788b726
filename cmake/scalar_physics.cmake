# The physics module a second time with its SSE2 ray-cast paths off, the physics unit tests
# against it, and one digest program built both ways, so ctest holds the two paths to one
# answer without a second build of the game. A build configured with
# TIMBERLINE_SCALAR_PHYSICS=ON is scalar throughout and needs no twin.
# The sanitizer build (TIMBERLINE_SCALAR_TWIN=OFF in its preset) skips the twin: its tests are the
# physics tests again, and the Release build already holds the two paths to one answer.
option(TIMBERLINE_SCALAR_TWIN "Build and test the physics module a second time without its SSE2 paths" ON)
if(TIMBERLINE_SCALAR_PHYSICS OR NOT TIMBERLINE_SCALAR_TWIN)
  return()
endif()

get_target_property(physics_sources tl_physics SOURCES)
add_library(tl_physics_scalar STATIC ${physics_sources})
target_include_directories(tl_physics_scalar PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tl_physics_scalar PUBLIC tl_engine)
target_compile_definitions(tl_physics_scalar PUBLIC TIMBERLINE_SCALAR_PHYSICS)

get_property(physics_tests GLOBAL PROPERTY tl_physics_TESTS)
add_executable(test_tl_physics_scalar ${physics_tests} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
target_include_directories(test_tl_physics_scalar PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(test_tl_physics_scalar PRIVATE tl_physics_scalar GTest::gtest GTest::gmock Threads::Threads)
timberline_test_headers(test_tl_physics_scalar)
gtest_discover_tests(test_tl_physics_scalar TEST_PREFIX "scalar_physics." DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES LABELS unit)

set(digest_source ${PROJECT_SOURCE_DIR}/tests/platform/physics/physics_digest.cpp)
add_executable(physics_digest ${digest_source})
target_link_libraries(physics_digest PRIVATE tl_physics)
add_executable(physics_digest_scalar ${digest_source})
target_link_libraries(physics_digest_scalar PRIVATE tl_physics_scalar)
foreach(digest physics_digest physics_digest_scalar)
  target_include_directories(${digest} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endforeach()
add_test(NAME physics_paths_agree
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/platform/physics/physics_paths_agree.sh
                 $<TARGET_FILE:physics_digest> $<TARGET_FILE:physics_digest_scalar>)
set_tests_properties(physics_paths_agree PROPERTIES LABELS unit)

# The cross-check against Bullet's ray casts runs on the scalar path too, where Bullet is there.
find_package(Bullet QUIET)
if(BULLET_FOUND)
  target_include_directories(test_tl_physics_scalar PRIVATE ${BULLET_INCLUDE_DIRS} ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(test_tl_physics_scalar PRIVATE ${BULLET_LIBRARIES})
  target_compile_definitions(test_tl_physics_scalar PRIVATE TIMBERLINE_HAVE_BULLET=1)
endif()
