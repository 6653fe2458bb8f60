# Helpers that keep every module's CMakeLists.txt a few lines long.

# kelvash_module(<target> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included as "<layer>/<module>/Header.h".
function(kelvash_module target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# kelvash_test(<name> SOURCES ... DEPS ...)
# One GoogleTest binary, registered with ctest test by test.
function(kelvash_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kelvash_test_support GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KELVASH_CONTENT_DIR=${KELVASH_CONTENT_DIR}" ${ARG_PROPERTIES})
endfunction()

# kelvash_bench(<name> SOURCES ... DEPS ...)
function(kelvash_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kelvash_bench_support)
  target_compile_definitions(${name} PRIVATE KELVASH_CONTENT_DIR="${KELVASH_CONTENT_DIR}")
endfunction()
