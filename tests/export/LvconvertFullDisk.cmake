# lvconvert on a disk that takes no more than a kilobyte a file (a file size limit): the crossword
# that does not fit is named with the system's reason, the earlier file of that name keeps its
# bytes, nothing half written is left beside it, and the run ends with a failure.
# Called with -DLVCONVERT=... -DFIXTURES=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(old "an earlier crossword\n")
file(WRITE ${WORK}/out.lvm "${old}")

execute_process(COMMAND sh -c "ulimit -f 2 && exec \"$0\" \"$1\" \"$2\"" ${LVCONVERT} ${FIXTURES}/check-15x9.lvm
                        ${WORK}/out.lvm
                RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "lvconvert did not end with a failure: ${status}\n${errors}")
endif()
string(FIND "${errors}" "${WORK}/out.lvm: could not be written: File too large\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the file was not named with its reason:\n${errors}")
endif()
file(READ ${WORK}/out.lvm after)
if(NOT after STREQUAL "${old}")
  message(FATAL_ERROR "the earlier file was changed:\n${after}")
endif()
file(GLOB left RELATIVE ${WORK} ${WORK}/* ${WORK}/.*)
if(NOT left STREQUAL "out.lvm")
  message(FATAL_ERROR "files were left beside the target: ${left}")
endif()
