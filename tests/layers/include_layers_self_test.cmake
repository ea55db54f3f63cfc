cmake_minimum_required(VERSION 3.25)
# Runs the layer check over faulty_tree/, which has one fault of each kind, and fails unless the
# check fails naming each fault, and nothing that the layers allow.
#   cmake -DCHECK=<include_layers_test.cmake> -DGUI_HEADER_DIRS="<dir>;<dir>" -P <this>

get_filename_component(tree "${CMAKE_CURRENT_LIST_DIR}/faulty_tree" ABSOLUTE)
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${tree}" "-DGUI_HEADER_DIRS=${GUI_HEADER_DIRS}"
            -P "${CHECK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

if(status EQUAL 0)
    message(FATAL_ERROR "The check passed a tree full of faults:\n${output}")
endif()
set(expected
    "extras/: a folder without a rank"
    "dialogs/c.cpp: #include \"shell/a.h\" (a higher layer)"
    "platform/d.cpp: #include <QPushButton> (a widget header in the core)"
    "an include cycle: shell/a -> shell/b -> shell/a"
    "shell/a.h: #include \"shell/b.h\""
    "shell/b.cpp: #include \"shell/a.h\"")
set(wrong "")
foreach(line IN LISTS expected)
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        string(APPEND wrong "  not reported: ${line}\n")
    endif()
endforeach()
# The tree's one allowed include: a control using the windows' base.
string(FIND "${output}" "controls/e.cpp" at)
if(NOT at EQUAL -1)
    string(APPEND wrong "  reported though allowed: controls/e.cpp\n")
endif()
if(wrong)
    message(FATAL_ERROR "The check's report is wrong:\n${wrong}It said:\n${output}")
endif()
