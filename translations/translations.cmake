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

# No source locations (merges of the files stay small), Brazilian Portuguese
# as the source language, and texts that left the sources dropped.
set(NORVA_LUPDATE_OPTIONS -locations none -source-language pt_BR -no-obsolete)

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
