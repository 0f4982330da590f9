# One library target per source folder. Sources are globbed so that adding a
# file needs no CMake edit; CONFIGURE_DEPENDS re-globs on every build.

set(PROJECT_WARNINGS -Wall -Wextra -Wpedantic -Werror)
# g++ 12 reports -Wrestrict falsely for "literal" + std::string once inlining is
# on (optimised builds), inside libstdc++'s own headers; nothing in our code can
# trigger the real case, so the check stays off for that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND PROJECT_WARNINGS -Wno-restrict)
endif()

# project_module(<target> [DEPS <targets...>])
# Builds every .cpp of the calling folder into <target>. The repository root is
# the include root: code includes "engine/core/Log.h", "game/core/BigInt.h".
function(project_module target)
  cmake_parse_arguments(PM "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${PROJECT_WARNINGS})
    target_link_libraries(${target} PUBLIC ${PM_DEPS})
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${PM_DEPS})
  endif()
endfunction()

# project_test(<target> [DEPS <targets...>])
# Builds every .cpp of the calling folder into one GoogleTest program and
# registers its cases with CTest (discovered when ctest runs, not at build time).
function(project_test target)
  cmake_parse_arguments(PT "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${PROJECT_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PROJECT_SOURCE_ROOT="${PROJECT_SOURCE_DIR}"
    GAME_SHIPPED_DIR="${GAME_SHIPPED_DIR}")
  target_link_libraries(${target} PRIVATE ${PT_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# add_subdirectories_if_present(<names...>): lets modules appear one by one.
macro(add_subdirectories_if_present)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
