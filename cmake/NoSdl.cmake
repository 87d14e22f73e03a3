# Run as a script with LIST, a file that names one source or header a line, relative to the working folder:
# fails, naming the file and the line, where one of them includes a header of SDL's.
#
# SDL's headers lie on the system's path, where the folders of links of `Layer.cmake` cannot keep them out.
# Those of SDL2 and of its libraries are all named SDL…, and each can also be reached through SDL2/.
file(STRINGS ${LIST} files)
set(found 0)
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    list(REMOVE_DUPLICATES includes)
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include(_next)?[ \t]*([<\"][^>\"]*[>\"])")
            continue()
        endif()
        set(header ${CMAKE_MATCH_2})
        if(NOT header MATCHES "^.((.*/)?SDL2/.*|SDL[^/]*\\.h).$")
            continue()
        endif()
        # The line's number: the lines up to its first appearance at the start of a line.
        file(READ ${file} text)
        string(FIND "\n${text}" "\n${line}" at)
        string(SUBSTRING "\n${text}" 0 ${at} before)
        string(REGEX MATCHALL "\n" ends "${before}\n")
        list(LENGTH ends number)
        message(NOTICE "${file}:${number}: error: ${header} is SDL's, which this folder may not include")
        math(EXPR found "${found} + 1")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "ARCHITECTURE.md names the folders that may include SDL")
endif()
