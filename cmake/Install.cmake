# The program finds its assets relative to itself, so any prefix will do.
install(TARGETS brimlow)
install(DIRECTORY ${ASSET_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brimlow)
install(FILES assets/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME brimlow.png)

# The desktop entry names the program in full, and the prefix is known only while installing.
install(CODE "
    set(BRIMLOW_PROGRAM \"${CMAKE_INSTALL_BINDIR}/brimlow\")
    get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    cmake_path(ABSOLUTE_PATH BRIMLOW_PROGRAM BASE_DIRECTORY \"\${prefix}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/app/brimlow.desktop.in\" \"${PROJECT_BINARY_DIR}/brimlow.desktop\" @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/brimlow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
