# The program finds its assets relative to itself, so any prefix will do.
install(TARGETS brimlow)
install(DIRECTORY ${ASSET_FOLDER}/ DESTINATION ${BRIMLOW_ASSET_DESTINATION} PATTERN icons EXCLUDE)

# The icon in the sizes that a desktop's menu and its theme look for; the window's own is the largest.
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES assets/icon.png DESTINATION ${icon_theme}/256x256/apps RENAME brimlow.png)
foreach(size 48 64 128)
    install(FILES assets/icons/${size}.png DESTINATION ${icon_theme}/${size}x${size}/apps RENAME brimlow.png)
endforeach()
install(FILES assets/icons/brimlow.svg DESTINATION ${icon_theme}/scalable/apps)

# The desktop entry names the program in full, and the prefix is known only while installing.
install(CODE "
    set(BRIMLOW_PROGRAM \"${CMAKE_INSTALL_BINDIR}/brimlow\")
    get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    cmake_path(ABSOLUTE_PATH BRIMLOW_PROGRAM BASE_DIRECTORY \"\${prefix}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/app/brimlow.desktop.in\" \"${PROJECT_BINARY_DIR}/brimlow.desktop\" @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/brimlow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
