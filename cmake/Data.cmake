# Copies every file under data/ into the program folder, keeping its relative path. Files that the
# build generates (dictionaries, databases) come from targets of their own that lv_data depends on.
# data/reviewed/ holds what the data tool reads, not what ships.
file(GLOB_RECURSE lv_data_sources CONFIGURE_DEPENDS
  RELATIVE ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/data/*)
list(FILTER lv_data_sources EXCLUDE REGEX "^reviewed/")
set(lv_data_outputs)
foreach(relative IN LISTS lv_data_sources)
  set(source ${PROJECT_SOURCE_DIR}/data/${relative})
  set(target ${LV_PROGRAM_DIR}/${relative})
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
    DEPENDS ${source} VERBATIM)
  list(APPEND lv_data_outputs ${target})
endforeach()
add_custom_target(lv_data ALL DEPENDS ${lv_data_outputs})

