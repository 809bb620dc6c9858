# The layers include only downward: engine <- platform <- admediation <- game <- frontend (the
# apps and tests sit on top). A source of a layer that includes a header of a layer above it is
# reported with its file and line.
#
# As a script: cmake -DQD_LAYERS_ROOT=<source folder> -P cmake/check_layers.cmake (exit status 1
# on a wrong include). Included, qd_check_layers(<folder>) fails the configure step.

function(qd_check_layers root)
    set(layers engine platform admediation game frontend)
    list(LENGTH layers count)
    math(EXPR last "${count} - 1")
    set(faults "")
    foreach(i RANGE ${last})
        list(GET layers ${i} layer)
        math(EXPR first_above "${i} + 1")
        if(first_above GREATER last)
            continue()
        endif()
        list(SUBLIST layers ${first_above} -1 above)
        list(JOIN above "|" above_regex)
        file(GLOB_RECURSE sources ${root}/${layer}/*.h ${root}/${layer}/*.cpp)
        foreach(source ${sources})
            file(STRINGS ${source} lines)
            set(line_no 0)
            foreach(line IN LISTS lines)
                math(EXPR line_no "${line_no} + 1")
                if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](${above_regex})/")
                    file(RELATIVE_PATH shown ${root} ${source})
                    list(APPEND faults "${shown}:${line_no}: ${layer}/ includes a header of ${CMAKE_MATCH_1}/, a layer above it")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(faults)
        # One unwrapped line per fault, then the error that fails the step.
        foreach(fault IN LISTS faults)
            message("${fault}")
        endforeach()
        message(SEND_ERROR "a layer includes a header of a layer above it (listed above)")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED QD_LAYERS_ROOT)
    qd_check_layers(${QD_LAYERS_ROOT})
endif()
