# One static library per subsystem folder. Every .cpp below the folder belongs
# to it; files ending in _win32.cpp or _posix.cpp are the platform seam and
# only the one for the current target is compiled.
function(morvanta_collect_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  # Programs keep their own sources in an entry/ folder, benchmarks in bench/.
  list(FILTER sources EXCLUDE REGEX "/entry/")
  list(FILTER sources EXCLUDE REGEX "/bench/")
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(morvanta_subsystem name)
  cmake_parse_arguments(arg "" "" "DEPENDS;PLATFORM_LIBS" ${ARGN})
  morvanta_collect_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT sources)
    # A Windows-only subsystem whose plain logic has no file yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${arg_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} ${arg_PLATFORM_LIBS})
endfunction()

# One GoogleTest program per subsystem test folder. Portable tests run on both
# targets; under Windows the program runs through the emulator (Wine).
function(morvanta_test_program name dir)
  cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
  morvanta_collect_sources(sources "${dir}")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # A hung test fails instead of holding CI.
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# A Google Benchmark program (native only). Every preset builds it, so it keeps
# compiling; it runs briefly as a test only in the optimised build without
# sanitizers (the bench preset), whose figures mean something.
function(morvanta_benchmark name)
  cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS;ARGS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS} benchmark::benchmark)
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
  if(NOT MORVANTA_SANITIZE)
    add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.05 ${arg_ARGS})
    set_tests_properties(${name} PROPERTIES LABELS benchmark TIMEOUT 600)
  endif()
endfunction()
