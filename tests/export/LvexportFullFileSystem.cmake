# lvexport on a small file system with no room left, where the machine lets the test mount one of
# its own (it needs the right to make a mount namespace; elsewhere the test is skipped and says why):
# not one of the sixteen files fits, each has its line with the system's reason (the web page
# whose picture did not fit says so), the earlier file is kept, and nothing half written is left.
# Called with -DLVEXPORT=... -DFIXTURES=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/full)
set(old "an earlier export")
execute_process(COMMAND unshare --mount --propagation private sh -c
                        "mount -t tmpfs -o size=256k tmpfs \"$0\" || exit 77
                         printf '${old}' >\"$0/grid.png\"
                         dd if=/dev/zero of=\"$0/ballast\" bs=4096 2>/dev/null
                         \"$1\" \"$2\" \"$0\"; status=$?
                         cat \"$0/grid.png\" >\"$0/../grid.png.after\"; ls -A \"$0\" >\"$0/../left\"
                         exit $status" ${WORK}/full ${LVEXPORT} ${FIXTURES}/check-15x9.lvm
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT 120)
if(status EQUAL 77 OR (NOT status EQUAL 1 AND errors MATCHES "^unshare: "))
  message(FATAL_ERROR "SKIPPED: this machine lets the test mount no file system of its own (${status}: ${errors})")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "lvexport on a full disk did not end with a failure: ${status}\n${report}${errors}")
endif()
string(REGEX MATCHALL "FAILED [^\n]*\n" failed "${report}")
string(REGEX MATCHALL ": No space left on device\\.\n" reasons "${report}")
list(LENGTH failed failedCount)
list(LENGTH reasons reasonCount)
string(FIND "${report}" "FAILED page.htm\n  ${WORK}/full/page.htm: The file could not be exported: its picture page.png was not written.\n" page)
if(NOT failedCount EQUAL 16 OR NOT reasonCount EQUAL 15 OR page EQUAL -1 OR report MATCHES "wrote ")
  message(FATAL_ERROR "not every file had its line and reason (${failedCount} lines, ${reasonCount} reasons):\n${report}")
endif()
file(READ ${WORK}/grid.png.after after)
file(READ ${WORK}/left left)
if(NOT after STREQUAL "${old}" OR NOT left STREQUAL "ballast\ngrid.png\n")
  message(FATAL_ERROR "the earlier file was lost, or files were left: ${left}")
endif()
