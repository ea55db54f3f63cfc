# Formatting is a build step: `format` rewrites the sources, the test nuvrel_format fails on any
# file clang-format would change. Both glob when they run, so new files are never missed.
find_program(CLANG_FORMAT_EXECUTABLE NAMES clang-format clang-format-14)
if(NOT CLANG_FORMAT_EXECUTABLE)
    message(STATUS "clang-format not found: no format target")
    return()
endif()

set(nuvrel_format_args -DCLANG_FORMAT=${CLANG_FORMAT_EXECUTABLE} -DROOT=${PROJECT_SOURCE_DIR}
    -P ${PROJECT_SOURCE_DIR}/cmake/RunClangFormat.cmake)
add_custom_target(format COMMAND ${CMAKE_COMMAND} -DMODE=fix ${nuvrel_format_args} VERBATIM)
if(NUVREL_BUILD_TESTS)
    add_test(NAME nuvrel_format COMMAND ${CMAKE_COMMAND} -DMODE=check ${nuvrel_format_args})
endif()
