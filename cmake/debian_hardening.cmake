# Debian's hardening flags from dpkg-buildflags, all of them
# (hardening=+all: the stack protector, _FORTIFY_SOURCE, the format checks,
# RELRO and immediate binding) on every target, so that the programs of the
# .deb carry them as Debian's own packages do. The
# optimisation and the debugging information stay the build type's: -O2 and
# -g are taken out of dpkg's flags (its DEB_*_MAINT_STRIP). On by default
# where dpkg-buildflags is (package dpkg-dev), except in a Debug build:
# _FORTIFY_SOURCE needs the optimiser and warns without it.
find_program(CP_DPKG_BUILDFLAGS dpkg-buildflags)
if(CP_DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(hardening_default ON)
else()
  set(hardening_default OFF)
endif()
option(CP_DEBIAN_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ${hardening_default})

if(CP_DEBIAN_HARDENING)
  if(NOT CP_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "CP_DEBIAN_HARDENING needs dpkg-buildflags (Debian package dpkg-dev)")
  endif()
  # Usage: debian_flags(OUT KIND): dpkg-buildflags --get KIND, without -O2 and -g.
  function(debian_flags out kind)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_${kind}_MAINT_STRIP=-O2 -g"
              ${CP_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed: ${status}")
    endif()
    set(${out} "${flags}" PARENT_SCOPE)
  endfunction()
  debian_flags(cppflags CPPFLAGS)
  debian_flags(cxxflags CXXFLAGS)
  debian_flags(ldflags LDFLAGS)
  string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${ldflags}")
  endforeach()
  message(STATUS "Debian's hardening flags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
