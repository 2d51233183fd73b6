# GoogleTest from the sources Debian's googletest package installs, built with
# this project's flags (sanitizers natively, static CRT for Windows).
set(MORVANTA_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory("${MORVANTA_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# libjpeg with the version-62 API: the system's natively, a static library
# cross-built by tools/bootstrap for Windows.
if(WIN32)
  set(MORVANTA_JPEG_ROOT "${PROJECT_SOURCE_DIR}/build/deps/libjpeg-win32" CACHE PATH "cross-built libjpeg")
  if(NOT EXISTS "${MORVANTA_JPEG_ROOT}/lib/libjpeg.a")
    message(FATAL_ERROR "No cross-built libjpeg in ${MORVANTA_JPEG_ROOT}: run tools/bootstrap")
  endif()
  add_library(Morvanta::jpeg STATIC IMPORTED)
  set_target_properties(Morvanta::jpeg PROPERTIES
    IMPORTED_LOCATION "${MORVANTA_JPEG_ROOT}/lib/libjpeg.a"
    INTERFACE_INCLUDE_DIRECTORIES "${MORVANTA_JPEG_ROOT}/include")
else()
  find_package(JPEG REQUIRED)
  add_library(Morvanta::jpeg INTERFACE IMPORTED)
  target_link_libraries(Morvanta::jpeg INTERFACE JPEG::JPEG)
endif()
