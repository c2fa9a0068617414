# `cmake --install BUILD --prefix PREFIX` puts the program folder under PREFIX as the build has it:
# PREFIX/lib/lorivane/ holds both programs, lvconvert, lvexport and the data that ships beside
# them, and nothing else is ever written there. PREFIX/bin links to the programs, and each of the
# two programs gets a desktop entry and an icon where freedesktop desktops look for them.
set(LV_INSTALL_PROGRAM_DIR lib/lorivane CACHE STRING "The program folder, under the install prefix")

install(TARGETS ${LV_SHIPPED_PROGRAMS} RUNTIME DESTINATION ${LV_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${LV_INSTALL_PROGRAM_DIR})
# What lvdata makes at build time: the dictionaries, the clue database and their licences.
install(DIRECTORY ${LV_PROGRAM_DIR}/Dictionaries ${LV_PROGRAM_DIR}/Databases DESTINATION ${LV_INSTALL_PROGRAM_DIR})

foreach(program lorivane pelmarsh)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/${program}.svg DESTINATION share/icons/hicolor/scalable/apps)
  # The entry names the program by its installed path, which is known only once the prefix is.
  install(CODE "
    set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(LV_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${LV_INSTALL_PROGRAM_DIR}/${program}\")
    file(READ \"${PROJECT_SOURCE_DIR}/desktop/${program}.desktop.in\" entry)
    string(CONFIGURE \"\${entry}\" entry @ONLY)
    file(WRITE \"${CMAKE_BINARY_DIR}/desktop/${program}.desktop\" \"\${entry}\")
    file(INSTALL \"${CMAKE_BINARY_DIR}/desktop/${program}.desktop\" DESTINATION \"\${prefix}/share/applications\")
    file(MAKE_DIRECTORY \"\${prefix}/bin\")
    file(CREATE_LINK \"../${LV_INSTALL_PROGRAM_DIR}/${program}\" \"\${prefix}/bin/${program}\" SYMBOLIC)
  ")
endforeach()
