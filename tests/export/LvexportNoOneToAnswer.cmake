# lvexport on a crossword whose Across text cannot be made: the exporter's box has no one to answer
# it, so its caption and text go to the standard error, that file is reported as failed, and the
# run goes on to the other files and ends promptly with a failure.
# Called with -DLVEXPORT=... -DFIXTURES=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LVEXPORT} ${FIXTURES}/rebus-squares.lvm ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "lvexport did not end with a failure: ${status}\n${report}${errors}")
endif()
set(told "lvexport: Export Error: The puzzle has more rebus squares than the Across text format can tell apart.\n")
string(FIND "${errors}" "${told}" toldAt)
string(FIND "${report}" "FAILED across.txt\n" failedAt)
string(FIND "${report}" "wrote puzzle.ipuz\n" wroteAt)
if(toldAt EQUAL -1 OR failedAt EQUAL -1 OR wroteAt EQUAL -1 OR EXISTS ${WORK}/across.txt)
  message(FATAL_ERROR "the Across text failure was not told, or the run stopped\n${report}${errors}")
endif()
