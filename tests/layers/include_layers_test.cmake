cmake_minimum_required(VERSION 3.25)
# Fails when a source file includes a header of a higher layer, or when a file of the core
# (which links Qt Core only) includes a header of Qt Widgets or Qt Print Support.
#   cmake -DSOURCE_DIR=<src> -DGUI_HEADER_DIRS="<dir>;<dir>" -P include_layers_test.cmake

# Each folder of src/ with its rank: a file may include headers of its own rank or lower.
set(core_ranks platform=0 runtime=1 data=2 services=3 transfer=4 cli=5)
set(gui_ranks shell=6 dialogs=6 report=6 controls=6)

set(rank_of_)
foreach(entry IN LISTS core_ranks gui_ranks)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 rank)
    set(rank_of_${folder} ${rank})
endforeach()

set(gui_headers)
foreach(dir IN LISTS GUI_HEADER_DIRS)
    file(GLOB names RELATIVE "${dir}" "${dir}/Q*")
    list(APPEND gui_headers ${names})
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(problems "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(NOT DEFINED rank_of_${folder})
        continue()  # main.cpp and the like sit above every layer
    endif()
    set(rank ${rank_of_${folder}})
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/")
            set(target "${CMAKE_MATCH_1}")
            if(DEFINED rank_of_${target} AND rank_of_${target} GREATER rank)
                string(APPEND problems "${source}: ${line} (a higher layer)\n")
            endif()
        elseif(rank LESS 6 AND line MATCHES "#[ \t]*include[ \t]*<([^>/]+/)?([^>]+)>")
            set(header "${CMAKE_MATCH_2}")
            if("${CMAKE_MATCH_1}" MATCHES "^Qt(Widgets|PrintSupport)/$" OR header IN_LIST gui_headers)
                string(APPEND problems "${source}: ${line} (a widget header in the core)\n")
            endif()
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes against the layers:\n${problems}")
endif()
