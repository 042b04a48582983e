# The folders the code includes from, as two views of the tree in the build
# folder, made of symbolic links: `include/` holds every folder but the
# table component's internals (platform/table/memory/, platform/table/dbf/),
# which only `table_internals/` holds. Every library includes from the
# first; only the internals and cp_platform, privately, from the second, so
# an include of an internal from anywhere else fails to compile. Adding an
# entry to platform/ or platform/table/ makes the next build configure
# again and link it.

set(CP_INCLUDE_VIEW ${CMAKE_BINARY_DIR}/include)
set(CP_TABLE_INTERNALS_VIEW ${CMAKE_BINARY_DIR}/table_internals)
file(REMOVE_RECURSE ${CP_INCLUDE_VIEW} ${CP_TABLE_INTERNALS_VIEW})

# Links each entry of `folder` (relative to the tree) into `view`, except
# the entries named in the remaining arguments.
function(cp_link_entries view folder)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS
       RELATIVE ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_SOURCE_DIR}/${folder}/*)
  file(MAKE_DIRECTORY ${view}/${folder})
  foreach(entry ${entries})
    if(NOT entry IN_LIST ARGN)
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${entry} ${view}/${folder}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

file(MAKE_DIRECTORY ${CP_INCLUDE_VIEW})
foreach(folder common input analysis output app plot cli gui python)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${CP_INCLUDE_VIEW}/${folder} SYMBOLIC)
endforeach()
cp_link_entries(${CP_INCLUDE_VIEW} platform table)
cp_link_entries(${CP_INCLUDE_VIEW} platform/table memory dbf)
foreach(internal memory dbf)
  file(MAKE_DIRECTORY ${CP_TABLE_INTERNALS_VIEW}/platform/table)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform/table/${internal}
       ${CP_TABLE_INTERNALS_VIEW}/platform/table/${internal} SYMBOLIC)
endforeach()
