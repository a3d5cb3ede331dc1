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


# The program's icon, version record and manifest, and the installer; both need the host build's
# pictures and data set.
set(VARNOK_APP_TITLE "The Unofficial Varnok II Screen Saver")
# Without a contact address the reports and the about box send a user to the README, which the
# installer puts beside the data set as README.txt: they name that file.
if(VARNOK_CONTACT STREQUAL "")
  set(VARNOK_SUPPORT_CONTACT [[README.txt, "Reporting problems"]])
endif()
set(_host_data ${VARNOK_HOST_BUILD_DIR}/share/varnok-saver)
if(VARNOK_HOST_BUILD_DIR AND EXISTS ${_host_data}/Varnok1.BMP)
  enable_language(RC)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(_pkg ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(_res ${CMAKE_BINARY_DIR}/resources)
  set(VARNOK_ICO ${_res}/varnok-saver.ico)
  set(VARNOK_MANIFEST ${_res}/varnok-saver.manifest)
  configure_file(${_pkg}/varnok-saver.manifest ${VARNOK_MANIFEST} @ONLY)
  set(_icons "")
  foreach(_s 16 24 32 48 64 128 256)
    list(APPEND _icons ${VARNOK_HOST_BUILD_DIR}/builtin/icon_${_s}.png)
  endforeach()
  add_custom_command(OUTPUT ${VARNOK_ICO}
    COMMAND Python3::Interpreter ${_pkg}/make_ico.py ${VARNOK_ICO} ${_icons}
    DEPENDS ${_icons} ${_pkg}/make_ico.py
    COMMENT "Making the program icon"
    VERBATIM)
  configure_file(${_pkg}/varnok-saver.rc.in ${_res}/varnok-saver.rc @ONLY)
  set_source_files_properties(${_res}/varnok-saver.rc PROPERTIES
    OBJECT_DEPENDS "${VARNOK_ICO};${VARNOK_MANIFEST}")
  # Linked into the program (as objects, so the linker keeps them).
  add_library(varnok_win32_resources OBJECT ${_res}/varnok-saver.rc)

  # The data set as the installer's lists of files to put in place and to remove.
  file(GLOB_RECURSE _data_files RELATIVE ${_host_data} ${_host_data}/*)
  list(SORT _data_files)
  set(_put "")
  set(_remove "")
  set(_dirs "")
  foreach(_f ${_data_files})
    get_filename_component(_dir ${_f} DIRECTORY)
    string(REPLACE "/" "\\" _win ${_f})
    string(REPLACE "/" "\\" _windir "${_dir}")
    string(APPEND _put "SetOutPath \"$INSTDIR\\${_windir}\"\nFile \"${_host_data}/${_f}\"\n")
    string(APPEND _remove "Delete \"$INSTDIR\\${_win}\"\n")
    if(_dir)
      list(APPEND _dirs ${_windir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  foreach(_d ${_dirs})
    string(APPEND _remove "RMDir \"$INSTDIR\\${_d}\"\n")
  endforeach()
  file(WRITE ${_res}/install_files.nsh "${_put}SetOutPath \"$INSTDIR\"\n")
  file(WRITE ${_res}/uninstall_files.nsh "${_remove}")

  # The README beside the data set: the about box and the error reports send a user to it.
  set(VARNOK_README_TXT ${_res}/README.txt)
  add_custom_command(OUTPUT ${VARNOK_README_TXT}
    COMMAND Python3::Interpreter ${_pkg}/crlf_text.py ${PROJECT_SOURCE_DIR}/README.md
            ${VARNOK_README_TXT}
    DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${_pkg}/crlf_text.py
    COMMENT "Making README.txt"
    VERBATIM)

  find_program(VARNOK_MAKENSIS makensis)
  # The installer puts the data set where a first run of the program looks for it.
  string(REGEX REPLACE "[\\]+$" "" _install_folder "${VARNOK_WINDOWS_DEFAULT_PATH}")
  # varnok_add_installer(OUT SCR_TARGET): an installer of SCR_TARGET's program as the .scr,
  # without its debugging information (the program a user gets: resources/<OUT's name>/).
  function(varnok_add_installer out scr_target)
    get_filename_component(_name ${out} NAME_WE)
    set(_scr ${_res}/${_name}/varnok-saver.scr)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_res}/${_name}
      COMMAND ${CMAKE_STRIP} -o ${_scr} $<TARGET_FILE:${scr_target}>
      COMMAND ${VARNOK_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
              -DSCR=${_scr} -DICON=${VARNOK_ICO} -DDATA_FOLDER=${_install_folder}
              -DFILES=${_res}/install_files.nsh -DUNFILES=${_res}/uninstall_files.nsh
              -DREADME=${VARNOK_README_TXT} -DOUT=${out} ${_pkg}/installer.nsi
      DEPENDS ${_pkg}/installer.nsi ${scr_target} ${VARNOK_ICO} ${VARNOK_README_TXT}
      COMMENT "Making ${out}"
      VERBATIM)
  endfunction()
else()
  message(STATUS "No data set from a host build (VARNOK_HOST_BUILD_DIR): no icon, no installer")
endif()

add_subdirectory(platform/win32)

# The floors above the platform, from the same lists as the desktop build's. Their own tests run
# in the desktop build; the Windows program is tested whole under Wine (tests/wine).
macro(varnok_add_tests)
endmacro()
if(VARNOK_HOST_BUILD_DIR AND EXISTS ${VARNOK_HOST_BUILD_DIR}/builtin/picture_data.cpp)
  foreach(_floor assets common settings sound password scenes about setup_dialog preview startup)
    add_subdirectory(${_floor})
  endforeach()
  if(BUILD_TESTING)
    add_subdirectory(tests/wine)
  endif()
  # varnok-saver-setup.exe next to the program.
  if(COMMAND varnok_add_installer AND VARNOK_MAKENSIS)
    set(_setup ${CMAKE_BINARY_DIR}/bin/varnok-saver-setup.exe)
    varnok_add_installer(${_setup} varnok-saver)
    add_custom_target(varnok_installer ALL DEPENDS ${_setup})
  endif()
else()
  message(STATUS "No built-in pictures from a host build (VARNOK_HOST_BUILD_DIR): no program")
endif()
