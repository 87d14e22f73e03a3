# The target `assets` gathers the baked files and the fonts in one folder beside the programs.
set(ASSET_FOLDER ${PROJECT_BINARY_DIR}/assets)

function(add_asset source name)
    add_custom_command(OUTPUT ${ASSET_FOLDER}/${name} DEPENDS ${source} COMMENT "Copying ${name}"
                       COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ASSET_FOLDER}/${name} VERBATIM)
    set(gathered ${gathered} ${ASSET_FOLDER}/${name} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE baked CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets assets/*)
foreach(name IN LISTS baked)
    add_asset(${PROJECT_SOURCE_DIR}/assets/${name} ${name})
endforeach()

foreach(font Lato-Bold Vollkorn-SemiBold)
    find_file(BRIMLOW_FONT_${font} ${font}.ttf REQUIRED PATHS /usr/share/fonts /usr/local/share/fonts
              PATH_SUFFIXES truetype/lato truetype/vollkorn lato lato-fonts vollkorn truetype TTF)
    add_asset(${BRIMLOW_FONT_${font}} fonts/${font}.ttf)
endforeach()

add_custom_target(assets DEPENDS ${gathered})
