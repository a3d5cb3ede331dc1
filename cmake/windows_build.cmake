# The Windows program, cross-built with cmake/mingw-w64-x86_64.cmake. Qt, libsndfile, libpulse
# and X11 are not there: the Windows API stands in for them (platform/win32), and what needs them
# is not built. Included by the top CMakeLists.txt in place of the desktop build.

# One .scr that needs no MinGW DLLs beside it (the C++ runtime and winpthread linked in).
option(VARNOK_WINDOWS_STATIC "Link the MinGW runtime statically" ON)
if(VARNOK_WINDOWS_STATIC)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()
# Wide-character entry points and Windows API names.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# The host build whose generator rendered the data set and the built-in pictures (the generator
# needs Qt, so it runs on the build machine).
set(VARNOK_HOST_BUILD_DIR "" CACHE PATH "A desktop build of this source tree, for its data set")

option(VARNOK_WERROR "Treat compiler warnings as errors" OFF)
add_library(varnok_warnings INTERFACE)
target_compile_options(varnok_warnings INTERFACE -Wall -Wextra $<$<BOOL:${VARNOK_WERROR}>:-Werror>)
link_libraries(varnok_warnings)

option(BUILD_TESTING "Build the tests" ON)
if(BUILD_TESTING)
  enable_testing()
  # Debian ships GoogleTest as sources for other compilers; built here with the cross compiler.
  set(VARNOK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VARNOK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest's own sources warn with this compiler; they are not ours to mend.
  foreach(_gt gtest gtest_main)
    set_target_properties(${_gt} PROPERTIES COMPILE_OPTIONS "")
    target_compile_options(${_gt} PRIVATE -w)
  endforeach()
endif()

# Test executables for Wine: one per folder, run whole by CTest through the emulator (wine).
# The desktop build's folders name theirs with varnok_add_gtest; the same name works here.
function(varnok_add_wine_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE gtest gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
endfunction()
function(varnok_add_gtest name)
  varnok_add_wine_gtest(${name} ${ARGN})
endfunction()

add_subdirectory(platform/win32)
