# add_layer(NAME [SDL] FOLDERS folder...) makes a library of the sources in those folders, main.cpp aside.
#
# The repository's root is on nobody's include path. Each layer gets a folder of links to its own folders
# instead, so it can include only itself and the layers that it links with. SDL's headers are on the
# system's path, so only a layer marked SDL may include them: in any other, the build stops at the line.
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "SDL" "" FOLDERS)
    set(links ${PROJECT_BINARY_DIR}/include/${name})
    add_library(${name} STATIC)
    target_include_directories(${name} PUBLIC ${links})

    set(files)
    foreach(folder IN LISTS layer_FOLDERS)
        file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND files ${sources} ${headers})
        list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
        target_sources(${name} PRIVATE ${sources})

        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY ${links}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${links}/${folder} SYMBOLIC)
    endforeach()

    if(NOT layer_SDL)
        check_without_sdl(${name} ${files})
        add_dependencies(${name} ${name}-without-sdl)
    endif()
endfunction()

# check_without_sdl(NAME file...) makes the target NAME-without-sdl, which fails where one of the files, given
# with their full paths, includes a header of SDL's. It reads them again only when one of them has changed.
function(check_without_sdl name)
    set(list ${PROJECT_BINARY_DIR}/without-sdl/${name}.txt)
    set(stamp ${PROJECT_BINARY_DIR}/without-sdl/${name}.stamp)
    set(lines)
    foreach(file IN LISTS ARGN)
        cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        string(APPEND lines "${file}\n")
    endforeach()
    file(GENERATE OUTPUT ${list} CONTENT "${lines}")
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/NoSdl.cmake)
    add_custom_command(OUTPUT ${stamp}
                       COMMAND ${CMAKE_COMMAND} -D LIST=${list} -P ${script}
                       COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                       DEPENDS ${ARGN} ${list} ${script} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       COMMENT "Checking that ${name} includes no SDL" VERBATIM)
    add_custom_target(${name}-without-sdl DEPENDS ${stamp})
endfunction()
