# lvconvert on a disk that takes no more than a kilobyte a file (a file size limit): the crossword
# that does not fit is named with the system's reason, the earlier file of that name keeps its
# bytes, nothing half written is left beside it, and the run ends with a failure. Then crosswords
# from a hundred kilobytes to megabytes where files may grow to fifty: each is refused partway, alike.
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

# The check crossword with one light's comment grown to about the size wanted.
file(READ ${FIXTURES}/check-15x9.lvm fixture)
foreach(size 120000 250000 400000 650000 1000000 1500000 2200000 3000000 6000000)
  string(REPEAT "c" ${size} comment)
  string(REPLACE "[Light 1 0 15 0]\n" "[Light 1 0 15 0]\nComment=${comment}\n" large "${fixture}")
  file(WRITE ${WORK}/large.lvm "${large}")
  execute_process(COMMAND sh -c "ulimit -f 100 && exec \"$0\" \"$1\" \"$2\"" ${LVCONVERT} ${WORK}/large.lvm ${WORK}/out.lvm
                  RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
  string(FIND "${errors}" "${WORK}/out.lvm: could not be written: File too large\n" at)
  file(READ ${WORK}/out.lvm after)
  file(GLOB left RELATIVE ${WORK} ${WORK}/* ${WORK}/.*)
  if(NOT status EQUAL 1 OR at EQUAL -1 OR NOT after STREQUAL "${old}" OR NOT left STREQUAL "large.lvm;out.lvm")
    message(FATAL_ERROR "a crossword of ${size} bytes: ended ${status}, left ${left}\n${errors}")
  endif()
endforeach()
