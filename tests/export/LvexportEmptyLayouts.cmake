# lvexport on a crossword whose layouts hold nothing but blanks: the RTF and the text are not
# written, each failure says why, the tool exits 1, and the grid's own pictures are written.
# Called with -DLVEXPORT=... -DFIXTURES=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LVEXPORT} ${FIXTURES}/empty-layouts.lvm ${WORK} RESULT_VARIABLE status
                OUTPUT_VARIABLE report ERROR_QUIET TIMEOUT 120)
set(said "FAILED puzzle.rtf\n  The crossword's layouts are empty, so there is no puzzle text to export.\n")
if(NOT status EQUAL 1 OR NOT report MATCHES "^${said}FAILED puzzle.txt\n  The crossword's layouts are empty")
  message(FATAL_ERROR "the empty layouts were not reported: ${status}\n${report}")
endif()
if(EXISTS ${WORK}/puzzle.rtf OR EXISTS ${WORK}/puzzle.txt OR NOT EXISTS ${WORK}/grid.wmf)
  message(FATAL_ERROR "an empty export was written, or the grid's picture was not")
endif()
