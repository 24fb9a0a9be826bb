# The check that the translation files are complete: lupdate collects the
# texts of the sources into copies of the files, as a translator's update
# would, and any text without a translation (unfinished) or translation
# whose text left the sources (vanished, obsolete) fails the check, named
# with its context. The files themselves are not touched.
#
#   cmake -DLUPDATE=... -DOPTIONS=... -DSOURCES_FILE=... -DTS_FILES=...
#         -DWORK_DIR=... -P check_translations.cmake

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(copies)
foreach(ts ${TS_FILES})
    get_filename_component(name ${ts} NAME)
    configure_file(${ts} ${WORK_DIR}/${name} COPYONLY)
    list(APPEND copies ${WORK_DIR}/${name})
endforeach()

execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${SOURCES_FILE} -ts ${copies}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()

set(problems "")
foreach(copy ${copies})
    get_filename_component(name ${copy} NAME)
    file(READ ${copy} content)
    # One list element per context, then per message.
    string(REPLACE ";" "," content "${content}")
    string(REPLACE "<context>" ";<context>" contexts "${content}")
    foreach(context ${contexts})
        string(REGEX MATCH "<name>([^<]*)</name>" ignored "${context}")
        set(contextName "${CMAKE_MATCH_1}")
        string(REPLACE "<message" ";<message" messages "${context}")
        foreach(message ${messages})
            if(NOT message MATCHES "type=\"(unfinished|vanished|obsolete)\"")
                continue()
            endif()
            set(kind "${CMAKE_MATCH_1}")
            string(REGEX MATCH "<source>([^<]*)" ignored "${message}")
            string(APPEND problems "${name}: \"${CMAKE_MATCH_1}\" (${contextName}) is ${kind}\n")
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Translations to finish (cmake --build build --target update_translations, "
        "then translate in translations/*.ts):\n${problems}")
endif()
message(STATUS "Every text is translated, and every translation is of a text in the sources.")
