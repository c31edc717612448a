# Each library is the .cpp files of one folder: adding a file to a folder
# adds it to the build without touching any list.

set(VEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
# GCC 12 at -O2 reports -Wrestrict inside libstdc++ for plain std::string
# assignments of short literals (a known false positive of that release).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VEL_WARNINGS -Wno-restrict)
endif()

# vel_add_library(<target> DEPS <libs...>)
function(vel_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${VEL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# vel_unity_build(<target>): with VEL_UNITY_BUILD, the target's files are
# compiled in batches, each batch one translation unit. File-local names
# must therefore differ between the files of one target; a file that cannot
# share a unit is marked with SKIP_UNITY_BUILD_INCLUSION. Larger batches cost
# less in all (the sanitized GoogleTest and library templates are compiled
# once per batch) but more after an edit: 0 puts a whole program in one
# batch, as the test command does on its clean builds.
set(VEL_UNITY_BATCH_SIZE 16 CACHE STRING "Files per batch of a unity build (0: all)")
function(vel_unity_build target)
  if(VEL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${VEL_UNITY_BATCH_SIZE})
  endif()
endfunction()

# vel_add_test(<target> DEPS <libs...> [SHARDS <n>]): one test executable per
# folder. Under the sanitizers a process start costs more than most tests, so
# a process serves many tests: the binary runs as <n> ctest entries, each one
# GoogleTest shard (every test in exactly one), so slow binaries can spread
# over cores. GoogleTest prints the failing tests' names and output, which
# `ctest --output-on-failure` shows.
function(vel_add_test target)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  vel_unity_build(${target})
  target_compile_options(${target} PRIVATE ${VEL_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    VEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    VEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} vel_test_support GTest::gtest)
  math(EXPR last_shard "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last_shard})
    set(test_name ${target})
    if(ARG_SHARDS GREATER 1)
      set(test_name ${target}/${shard})
    endif()
    add_test(NAME ${test_name} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
