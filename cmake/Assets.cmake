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

# Each font goes with its licence, which its package keeps where Debian keeps them.
foreach(font Lato-Bold:lato Vollkorn-SemiBold:vollkorn)
    string(REPLACE ":" ";" font ${font})
    list(GET font 0 file)
    list(GET font 1 family)
    find_file(BRIMLOW_FONT_${file} ${file}.ttf REQUIRED PATHS /usr/share/fonts /usr/local/share/fonts
              PATH_SUFFIXES truetype/lato truetype/vollkorn lato lato-fonts vollkorn truetype TTF)
    add_asset(${BRIMLOW_FONT_${file}} fonts/${file}.ttf)
    find_file(BRIMLOW_LICENCE_${family} copyright PATHS /usr/share/doc/fonts-${family} NO_DEFAULT_PATH)
    if(BRIMLOW_LICENCE_${family})
        add_asset(${BRIMLOW_LICENCE_${family}} fonts/${family}-licence.txt)
    endif()
endforeach()

add_custom_target(assets DEPENDS ${gathered})
