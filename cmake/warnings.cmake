# Warnings are errors for the project's own targets.
function(qd_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
        -Wno-sign-conversion -Wnon-virtual-dtor -Werror)
    # GCC 12 at -O3 reports std::string concatenation inside the standard library as an
    # overlapping copy (a known false positive of that release); it is no finding of ours.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()
