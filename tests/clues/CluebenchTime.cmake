# cluebench time reads and saves copies of the database it times: a database whose latest changes
# are still in its write-ahead log keeps the database and the log byte for byte.
# Called with -DCLUEBENCH=... -DSQLITE3=... -DWORK=...
if(NOT SQLITE3)
  message("the sqlite3 program is not installed")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(database ${WORK}/clues.lvc)
execute_process(COMMAND ${CLUEBENCH} make ${database} 300 RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cluebench make failed: ${status}\n${errors}")
endif()
# sqlite3 leaves its log unfolded when it closes, as a program that stopped mid-work leaves it.
file(WRITE ${WORK}/log.sql ".dbconfig no_ckpt_on_close on\npragma journal_mode=wal;\n"
                           "update info set description='in the log only';\n")
execute_process(COMMAND ${SQLITE3} ${database} INPUT_FILE ${WORK}/log.sql RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${database}-wal)
  message(FATAL_ERROR "no write-ahead log was left: ${status}\n${output}${errors}")
endif()
file(SHA256 ${database} databaseBefore)
file(SHA256 ${database}-wal logBefore)

execute_process(COMMAND ${CLUEBENCH} time ${database} RESULT_VARIABLE status OUTPUT_VARIABLE report
                ERROR_VARIABLE errors TIMEOUT 300)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cluebench time failed: ${status}\n${report}${errors}")
endif()
if(NOT EXISTS ${database}-wal)
  message(FATAL_ERROR "cluebench time folded the log into the database and removed it")
endif()
file(SHA256 ${database} databaseAfter)
file(SHA256 ${database}-wal logAfter)
if(NOT databaseAfter STREQUAL databaseBefore OR NOT logAfter STREQUAL logBefore)
  message(FATAL_ERROR "cluebench time changed the database or its log")
endif()
