# Runs the layer check on the tree `wrong/` beside this file, where each
# file breaks one rule but inside.cpp and app/hosts.cpp, and fails unless
# the check fails naming exactly the wrong includes.
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/wrong -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE output)
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree of wrong includes")
endif()
foreach(expected
    "platform/files/reaches_up.cpp:3: platform/ may not include app/principal.h"
    "input/reaches_in.cpp:3: platform/table/memory/record_store.h is internal to platform/table/"
    "analysis/uses_qt.h:3: analysis/ may not include Qt (<QString>)"
    "input/reaches_up.cpp:3: input/ may not include app/work_tables.h"
    "analysis/reaches_up.cpp:3: analysis/ may not include app/principal.h"
    "input/reaches_up.cpp:4: input/ may not include analysis/day_selection.h"
    "cli/reaches_app.cpp:3: cli/ may not include app/principal.h"
    "analysis/writes_text.cpp:3: analysis/ may not include output/curve_summary_text.h"
    "output/reaches_app.cpp:3: output/ may not include app/principal.h")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not say: ${expected}\nit said: ${output}")
  endif()
endforeach()
foreach(unexpected "reaches_up.cpp:2" "analysis/reaches_up.cpp:4" "reaches_in.cpp:2" "reaches_app.cpp:2"
                   "output/reaches_app.cpp:4" "writes_text.cpp:2" "uses_qt.h:2" "inside.cpp" "hosts.cpp")
  string(FIND "${output}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check refused a right include (${unexpected}): ${output}")
  endif()
endforeach()
