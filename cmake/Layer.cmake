# add_layer(NAME FOLDERS folder...) makes a library of the sources in those folders, main.cpp aside.
#
# The repository's root is on nobody's include path. Each layer gets a folder of links to its own folders
# instead, so it can include only itself and the layers that it links with.
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" FOLDERS)
    set(links ${PROJECT_BINARY_DIR}/include/${name})
    add_library(${name} STATIC)
    target_include_directories(${name} PUBLIC ${links})

    foreach(folder IN LISTS layer_FOLDERS)
        file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
        target_sources(${name} PRIVATE ${sources})

        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY ${links}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${links}/${folder} SYMBOLIC)
    endforeach()
endfunction()
