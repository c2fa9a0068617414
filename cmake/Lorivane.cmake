# Adds every folder of LV_FOLDERS that has a CMakeLists.txt below the current source folder.
function(lv_add_folders)
  foreach(folder IN LISTS LV_FOLDERS)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# lv_add_test(NAME SOURCES file... LIBS target...)
# One test program; every TEST in it becomes a CTest test. Tests never touch the user's own
# settings or folders: the settings file, configuration and documents folders point into the
# build tree, and windows go to the offscreen platform.
function(lv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lv_test_failure_link GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    LV_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    LV_TEST_TMP_DIR="${CMAKE_BINARY_DIR}/test-tmp")
  set(home ${CMAKE_BINARY_DIR}/test-home)
  # The tests run under env with their environment: a list given as the ENVIRONMENT property of
  # discovered tests would reach them with its first entry only.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "env;QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;LORIVANE_SETTINGS_FILE=${home}/settings.lvs;XDG_CONFIG_HOME=${home}/config;XDG_DOCUMENTS_DIR=${home}/Documents;HOME=${home}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# Every test program counts its failed checks for the window layer, which closes the modal windows
# a failure leaves open, so that the test ends instead of waiting for input.
add_library(lv_test_failure_link OBJECT ${PROJECT_SOURCE_DIR}/tests/TestFailureLink.cpp)
target_link_libraries(lv_test_failure_link PUBLIC lv_platform GTest::gtest)

# Tests, benchmarks and tools stand outside the program folder. Each links this one object, which
# names the build's program folder at start, so that what they run finds the shipped programs and
# data where the build put them.
add_library(lv_build_program_folder OBJECT ${PROJECT_SOURCE_DIR}/tests/BuildProgramFolder.cpp)
target_link_libraries(lv_build_program_folder PUBLIC lv_persist)
target_compile_definitions(lv_build_program_folder PRIVATE LV_PROGRAM_DIR="${LV_PROGRAM_DIR}")

# lv_link_build_program_folder(): every program of the build but the shipped ones links
# lv_build_program_folder.
function(lv_link_build_program_folder)
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE" AND NOT target IN_LIST LV_SHIPPED_PROGRAMS)
        target_link_libraries(${target} PRIVATE lv_build_program_folder)
      endif()
    endforeach()
    get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${children})
  endwhile()
endfunction()
