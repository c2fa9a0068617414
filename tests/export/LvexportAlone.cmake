# lvexport works from the built-in defaults alone: a missing settings file stays missing, with no
# lock or folder made for it, and an existing one, even one that cannot be read, keeps its bytes
# and its place. An output folder that does not exist is reported once, with the reason, and
# nothing is exported.
# Called with -DLVEXPORT=... -DFIXTURES=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/out)

# It runs without a display, and where the display named cannot be reached, as a command-line
# exporter run from a terminal, a script or a service does.
foreach(display "--unset=DISPLAY" "DISPLAY=:9999")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY ${display}
                          LORIVANE_SETTINGS_FILE=${WORK}/settings/missing ${LVEXPORT} ${FIXTURES}/check-15x9.lvm ${WORK}/out
                  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT 120)
  if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/out/grid.png)
    message(FATAL_ERROR "lvexport did not run with ${display}: ${status}\n${report}${errors}")
  endif()
  file(REMOVE ${WORK}/out/grid.png)
endforeach()
set(ENV{LORIVANE_SETTINGS_FILE} ${WORK}/settings/missing)
execute_process(COMMAND ${LVEXPORT} ${FIXTURES}/check-15x9.lvm ${WORK}/out RESULT_VARIABLE status
                OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT 120)
if(NOT status EQUAL 0 OR EXISTS ${WORK}/settings)
  message(FATAL_ERROR "lvexport failed or made settings: ${status}\n${report}${errors}")
endif()

set(garbage "; not what a settings file holds\n")
file(WRITE ${WORK}/settings/damaged "${garbage}")
set(ENV{LORIVANE_SETTINGS_FILE} ${WORK}/settings/damaged)
execute_process(COMMAND ${LVEXPORT} ${FIXTURES}/check-15x9.lvm ${WORK}/out RESULT_VARIABLE status
                OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT 120)
file(GLOB left RELATIVE ${WORK}/settings ${WORK}/settings/*)
file(READ ${WORK}/settings/damaged after)
if(NOT status EQUAL 0 OR NOT left STREQUAL "damaged" OR NOT after STREQUAL "${garbage}")
  message(FATAL_ERROR "lvexport touched the settings: ${status} [${left}]\n${after}${report}${errors}")
endif()

execute_process(COMMAND ${LVEXPORT} ${FIXTURES}/check-15x9.lvm ${WORK}/nowhere RESULT_VARIABLE status
                OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT 120)
string(REGEX MATCHALL "lvexport: [^\n]*" said "${errors}")
if(NOT status EQUAL 1 OR NOT report STREQUAL "" OR NOT said STREQUAL "lvexport: ${WORK}/nowhere is not a folder that exists")
  message(FATAL_ERROR "a missing folder was not reported once: ${status}\n${report}${errors}")
endif()
