# Helpers shared by every module's CMakeLists.

# zora_module(<name> SOURCES ... DEPS ...)
# One static library per module folder, named after the folder path
# (engine/system -> engine_system). Headers are included by their path
# from the repository root: #include "engine/system/engine_heap.h".
function(zora_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(M_DEPS)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  endif()
endfunction()

# zora_test(<name> SOURCES ... DEPS ...)
# One GoogleTest executable per top-level module, registered with ctest.
function(zora_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  if(ZORA_TEST_COMPILE_OPTIONS)
    target_compile_options(${name} PRIVATE ${ZORA_TEST_COMPILE_OPTIONS})
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# zora_bench(<name> SOURCES ... DEPS ...)
function(zora_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark Threads::Threads)
endfunction()

# zora_folder_sources(<out> <recurse>): the .cpp files of the current
# folder, and of its sub-folders when recurse is true.
function(zora_folder_sources out recurse)
  if(recurse)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# zora_module_dir(<name> [RECURSE] [EXCLUDE files...] [DEPS libs...])
# The module library made of every .cpp file of the current folder, so that
# adding a file needs no edit here. With RECURSE the files of its
# sub-folders belong to it too (a module whose parts each have a folder).
function(zora_module_dir name)
  cmake_parse_arguments(M "RECURSE" "" "EXCLUDE;DEPS" ${ARGN})
  zora_folder_sources(sources ${M_RECURSE})
  foreach(x ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  if(NOT sources)
    # A module whose code has not been written yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  zora_module(${name} SOURCES ${sources} DEPS ${M_DEPS})
endfunction()

# zora_test_dir(<name> [RECURSE] [GAME] [EXCLUDE folders...] [DEPS libs...]):
# the test program of every .cpp file of the current folder (and of its
# sub-folders with RECURSE, but for the sub-folders EXCLUDE names, which
# hold test data). GAME: the program drives the game, so it links the
# whole game and hands every layer's links down before its tests run, as
# the game's application does at start-up.
function(zora_test_dir name)
  cmake_parse_arguments(T "RECURSE;GAME" "" "DEPS;EXCLUDE" ${ARGN})
  zora_folder_sources(sources ${T_RECURSE})
  foreach(x ${T_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${x}/")
  endforeach()
  if(sources)
    if(T_GAME)
      list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/game_links_environment.cpp)
      list(APPEND T_DEPS game_app)
    endif()
    zora_test(${name} SOURCES ${sources} DEPS ${T_DEPS})
  endif()
endfunction()
