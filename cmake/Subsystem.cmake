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
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} ${arg_PLATFORM_LIBS})
endfunction()

# One GoogleTest program per subsystem test folder. Portable tests run on both
# targets; under Windows the program runs through the emulator (Wine).
function(morvanta_test_program name dir)
  cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
  morvanta_collect_sources(sources "${dir}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
endfunction()
