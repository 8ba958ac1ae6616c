# The window's translations. Two catalogues, each kept by lupdate from its own
# sources: velkaron_de.ts for the window (src/ui, src/app) and
# velkaron_core_de.ts for the toolkit-free core, whose texts are marked with
# VK_TRANSLATE_NOOP and velkaron::trText (src/model/translation.h). lrelease
# turns them into .qm files that are built into velkaron_ui as resources
# under :/i18n, together with Qt's own German (qtbase_de.qm), so that the
# program carries its languages wherever it is copied: the Debian package,
# the Windows zip and installer need nothing more.
#
#   cmake --build build --target velkaron_ui_lupdate velkaron_core_lupdate
#
# brings both .ts files up to date with the sources (update_translations:
# both at once).
#
# Included from src/ui/CMakeLists.txt, after velkaron_ui is made.

set(VELKARON_TS_DIR ${PROJECT_SOURCE_DIR}/translations)
set(VELKARON_UI_TS ${VELKARON_TS_DIR}/velkaron_de.ts CACHE INTERNAL "")
set(VELKARON_CORE_TS ${VELKARON_TS_DIR}/velkaron_core_de.ts CACHE INTERNAL "")
# lupdate reads the core's own markers as Qt's.
set(VELKARON_LUPDATE_OPTIONS -tr-function-alias translate+=trText,QT_TRANSLATE_NOOP+=VK_TRANSLATE_NOOP
                             -locations relative -no-obsolete)
set(VELKARON_CORE_FOLDERS model design readback plots device document files serial sheet loop measure audio
    CACHE INTERNAL "The folders whose texts velkaron_core_de.ts holds")

# Qt's translation of its own dialogs and buttons for each language we have.
set(VELKARON_QT_QM_DIR /usr/share/qt6/translations CACHE PATH "Where Qt's own qtbase_*.qm are found")

# A cross build (Windows) has a Qt without the Linguist tools: the build
# machine's lrelease makes the same .qm files.
find_package(Qt6 QUIET COMPONENTS LinguistTools)
set(qmFiles "")
if(TARGET Qt6::lrelease AND TARGET Qt6::lupdate)
  file(GLOB_RECURSE uiSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/*.cpp ${PROJECT_SOURCE_DIR}/src/ui/*.h
       ${PROJECT_SOURCE_DIR}/src/app/*.cpp ${PROJECT_SOURCE_DIR}/src/app/*.h)
  set(coreSources "")
  foreach(folder ${VELKARON_CORE_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
         ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    list(APPEND coreSources ${found})
  endforeach()
  qt_add_lupdate(velkaron_ui TS_FILES ${VELKARON_UI_TS} SOURCES ${uiSources}
                 INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src OPTIONS ${VELKARON_LUPDATE_OPTIONS})
  qt_add_lupdate(velkaron_core TS_FILES ${VELKARON_CORE_TS} SOURCES ${coreSources}
                 INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src OPTIONS ${VELKARON_LUPDATE_OPTIONS})
  qt_add_lrelease(velkaron_ui TS_FILES ${VELKARON_UI_TS} ${VELKARON_CORE_TS} OPTIONS -silent
                  QM_FILES_OUTPUT_VARIABLE qmFiles)
  set(VELKARON_LUPDATE $<TARGET_FILE:Qt6::lupdate> CACHE INTERNAL "")
  set(VELKARON_LRELEASE $<TARGET_FILE:Qt6::lrelease> CACHE INTERNAL "")
else()
  find_program(VELKARON_HOST_LRELEASE lrelease PATHS /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(VELKARON_HOST_LRELEASE)
    foreach(ts ${VELKARON_UI_TS} ${VELKARON_CORE_TS})
      get_filename_component(name ${ts} NAME_WLE)
      set(qm ${CMAKE_CURRENT_BINARY_DIR}/${name}.qm)
      add_custom_command(OUTPUT ${qm} COMMAND ${VELKARON_HOST_LRELEASE} -silent ${ts} -qm ${qm} DEPENDS ${ts}
                         VERBATIM)
      list(APPEND qmFiles ${qm})
    endforeach()
  else()
    message(WARNING "No lrelease (qt6-l10n-tools): the window is built in English only")
  endif()
endif()

if(qmFiles)
  set(qtQm "")
  foreach(qm ${qmFiles})
    get_filename_component(name ${qm} NAME)
    set_source_files_properties(${qm} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  foreach(language de)
    set(qtbase ${VELKARON_QT_QM_DIR}/qtbase_${language}.qm)
    if(EXISTS ${qtbase})
      set_source_files_properties(${qtbase} PROPERTIES QT_RESOURCE_ALIAS qtbase_${language}.qm)
      list(APPEND qtQm ${qtbase})
    else()
      message(WARNING "${qtbase} is missing (qt6-translations-l10n): Qt's own buttons stay English")
    endif()
  endforeach()
  qt_add_resources(velkaron_ui velkaron_translations PREFIX /i18n FILES ${qmFiles} ${qtQm})
endif()
