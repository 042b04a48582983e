# CPack's post-build step for the .deb (CPACK_POST_BUILD_SCRIPTS): takes out
# the postinst and postrm that CPack writes to run ldconfig whenever a
# shared object lies in /usr/lib or a folder just below it. The package's
# only one is the pictures' module, in a folder of its own that the dynamic
# linker never searches, so there is nothing for ldconfig to do. Each .deb
# of CPACK_PACKAGE_FILES is unpacked, the two scripts dropped when they hold
# CPack's ldconfig call, and the package built again, owned by root.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  foreach(script postinst postrm)
    set(path "${tree}/DEBIAN/${script}")
    if(EXISTS "${path}")
      file(READ "${path}" text)
      if(NOT text MATCHES "\n\tldconfig\n")
        message(FATAL_ERROR "${deb}: ${script} is not CPack's ldconfig call:\n${text}")
      endif()
      file(REMOVE "${path}")
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
