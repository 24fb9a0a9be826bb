# The translation files and the rules that build and update them. Included
# where norva_platform_ui is defined, which embeds the compiled files.

set(NORVA_TRANSLATIONS_DIR ${CMAKE_SOURCE_DIR}/translations)
# One file per language beside Portuguese, the source language.
set(NORVA_TS_FILES ${NORVA_TRANSLATIONS_DIR}/norva_es.ts ${NORVA_TRANSLATIONS_DIR}/norva_en.ts)
# Portuguese's own plural forms ("(%n linha(s))" as "(1 linha)", "(2 linhas)").
set(NORVA_PLURALS_TS_FILE ${NORVA_TRANSLATIONS_DIR}/norva_pt.ts)

# Every source a text may be marked in: the platform, the module and the host.
file(GLOB_RECURSE NORVA_TRANSLATED_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
    ${CMAKE_SOURCE_DIR}/host/*.cpp ${CMAKE_SOURCE_DIR}/host/*.h)
set(NORVA_TRANSLATED_INCLUDES ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/host ${CMAKE_SOURCE_DIR})

# No source locations (merges of the files stay small) and Brazilian
# Portuguese as the source language; an update drops the texts that left
# the sources.
set(NORVA_LUPDATE_COMMON_OPTIONS -locations none -source-language pt_BR)
set(NORVA_LUPDATE_OPTIONS ${NORVA_LUPDATE_COMMON_OPTIONS} -no-obsolete)

# lupdate and lrelease of the languages, the compiled files embedded as
# :/i18n/norva_es.qm and :/i18n/norva_en.qm.
qt_add_translations(norva_platform_ui
    TS_FILES ${NORVA_TS_FILES}
    SOURCES ${NORVA_TRANSLATED_SOURCES}
    INCLUDE_DIRECTORIES ${NORVA_TRANSLATED_INCLUDES}
    LUPDATE_OPTIONS ${NORVA_LUPDATE_OPTIONS}
    RESOURCE_PREFIX /i18n)

# The plural forms of the source language: lupdate keeps only the texts
# with a count (-pluralonly); embedded as :/i18n/norva_pt.qm.
qt_add_lupdate(norva_plurals
    TS_FILES ${NORVA_PLURALS_TS_FILE}
    SOURCES ${NORVA_TRANSLATED_SOURCES}
    INCLUDE_DIRECTORIES ${NORVA_TRANSLATED_INCLUDES}
    OPTIONS ${NORVA_LUPDATE_OPTIONS} -pluralonly)
set(NORVA_PLURALS_QM ${CMAKE_CURRENT_BINARY_DIR}/norva_pt.qm)
add_custom_command(OUTPUT ${NORVA_PLURALS_QM}
    COMMAND Qt6::lrelease ${NORVA_PLURALS_TS_FILE} -qm ${NORVA_PLURALS_QM}
    DEPENDS ${NORVA_PLURALS_TS_FILE} Qt6::lrelease
    VERBATIM)
qt_add_resources(norva_platform_ui norva_plurals_qm
    PREFIX /i18n
    BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${NORVA_PLURALS_QM})

# The suite's check that Spanish and English are complete: lupdate over
# copies of the files finds no text left to translate and no translation
# of a text that is gone (check_translations.cmake).
set(NORVA_LUPDATE_SOURCES_FILE ${CMAKE_CURRENT_BINARY_DIR}/lupdate_sources.lst)
list(JOIN NORVA_TRANSLATED_SOURCES "\n" NORVA_SOURCES_LINES)
file(WRITE ${NORVA_LUPDATE_SOURCES_FILE} "${NORVA_SOURCES_LINES}\n")
set(NORVA_CHECK_OPTIONS ${NORVA_LUPDATE_COMMON_OPTIONS})
foreach(dir ${NORVA_TRANSLATED_INCLUDES})
    list(APPEND NORVA_CHECK_OPTIONS -I${dir})
endforeach()
add_test(NAME TranslationsComplete
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> "-DOPTIONS=${NORVA_CHECK_OPTIONS}"
        -DSOURCES_FILE=${NORVA_LUPDATE_SOURCES_FILE} "-DTS_FILES=${NORVA_TS_FILES}"
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/translations_check
        -P ${NORVA_TRANSLATIONS_DIR}/check_translations.cmake)
