# lvconvert IN OUT, run twice: ipuz to native and back gives the same bytes; a damaged file fails.
# Called with -DLVCONVERT=... -DFIXTURES=... -DWORK=...
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LVCONVERT} ${FIXTURES}/golden-3x3.ipuz ${WORK}/small.lvm RESULT_VARIABLE first
                ERROR_VARIABLE report TIMEOUT 60)
execute_process(COMMAND ${LVCONVERT} ${WORK}/small.lvm ${WORK}/small.ipuz RESULT_VARIABLE second TIMEOUT 60)
if(NOT first EQUAL 0 OR NOT second EQUAL 0)
  message(FATAL_ERROR "lvconvert failed: ${first} ${second}\n${report}")
endif()
if(NOT report STREQUAL "load result 0x00\n")
  message(FATAL_ERROR "unexpected report: ${report}")
endif()
file(READ ${FIXTURES}/golden-3x3.ipuz expected HEX)
file(READ ${WORK}/small.ipuz actual HEX)
if(NOT expected STREQUAL actual)
  message(FATAL_ERROR "ipuz to native and back changed the bytes")
endif()
file(WRITE ${WORK}/damaged.ipuz "{\"dimensions\":{\"width\":3,}")
execute_process(COMMAND ${LVCONVERT} ${WORK}/damaged.ipuz ${WORK}/damaged.lvm RESULT_VARIABLE refused
                ERROR_VARIABLE refusal TIMEOUT 60)
if(refused EQUAL 0 OR NOT refusal MATCHES "^load result 0x10\nparse error" OR EXISTS ${WORK}/damaged.lvm)
  message(FATAL_ERROR "a damaged file was not refused: ${refused}\n${refusal}")
endif()
