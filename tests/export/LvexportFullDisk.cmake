# lvexport on a disk that takes no more than a few kilobytes a file (a file size limit): each file
# that does not fit is reported with the system's reason, a web page whose picture did not fit is
# reported as not written, its earlier file is kept, no half-written file is left behind, and the
# run ends promptly with a failure.
# Called with -DLVEXPORT=... -DFIXTURES=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/out)
set(old "an earlier export\n")
# A web page's picture is a file of its own: its line names it.
foreach(name grid.bmp grid.jpg grid.png page.png)
  file(WRITE ${WORK}/out/${name} "${old}")
endforeach()

execute_process(COMMAND sh -c "ulimit -f 16 && exec \"$0\" \"$1\" \"$2\"" ${LVEXPORT} ${FIXTURES}/check-15x9.lvm ${WORK}/out
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "lvexport did not end with a failure: ${status}\n${report}${errors}")
endif()
foreach(name grid.bmp grid.jpg grid.png page.png)
  string(FIND "${report}" "FAILED ${name}\n  ${WORK}/out/${name}: The file could not be exported: File too large.\n" at)
  file(READ ${WORK}/out/${name} after)
  if(at EQUAL -1 OR NOT after STREQUAL "${old}")
    message(FATAL_ERROR "${name} was not reported with its reason, or its earlier file was lost\n${report}${errors}")
  endif()
endforeach()
string(FIND "${report}" "FAILED page.htm\n  ${WORK}/out/page.htm: The file could not be exported: its picture page.png was not written.\n" at)
if(at EQUAL -1 OR EXISTS ${WORK}/out/page.htm)
  message(FATAL_ERROR "the web page without its picture was not reported, or was written\n${report}")
endif()
file(GLOB left RELATIVE ${WORK}/out ${WORK}/out/.*)
if(left)
  message(FATAL_ERROR "half-written files were left: ${left}")
endif()

