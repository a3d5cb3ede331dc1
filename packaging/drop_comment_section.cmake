# Run by CPack on the staged tree just before it is packed. CPack strips the program without
# arguments, which leaves the compiler's version notes (.comment) in it; Debian's own packaging
# tools remove them too.
# Each package is staged in a folder of its own, named after its part (program, data).
file(GLOB _programs LIST_DIRECTORIES false
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
if(NOT _programs)
  message(FATAL_ERROR "no program staged under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(_p IN LISTS _programs)
  if(NOT IS_SYMLINK "${_p}")
    execute_process(COMMAND "${CPACK_VARNOK_OBJCOPY}" --remove-section=.comment "${_p}"
      RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "objcopy failed on ${_p}")
    endif()
  endif()
endforeach()
