# The Windows package: velkaron.exe and velkaron-cli.exe with every DLL they
# load (Qt's, MinGW's C++ runtime, velkaron-sheet.dll that velkaron-cli.exe
# loads for `sheet`), Qt's Windows and offscreen platform and style plugins,
# the README and the licences, all in one folder. `cpack` in the build folder
# makes it twice: a zip to unpack anywhere, and an installer (NSIS) that puts
# it in Program Files, adds a Start-menu entry, opens ".vkd" files with the
# window on a double-click, and takes all of it away again on uninstalling.

install(TARGETS velkaron velkaron-cli RUNTIME DESTINATION .)
# velkaron-cli.exe loads it from its own folder (src/sheet).
install(TARGETS velkaron_sheet_module LIBRARY DESTINATION . RUNTIME DESTINATION .)
# The sound card's module, loaded for `devices` (src/audio), beside it too.
install(TARGETS velkaron_audio_module LIBRARY DESTINATION . RUNTIME DESTINATION .)

foreach(module Core Gui Widgets SerialPort Charts Svg)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# velkaron-cli.exe sheet draws on the offscreen platform: no window.
install(FILES $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The C++ runtime of the MinGW-w64 compiler that built the programs and Qt.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE runtime
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime}" OR NOT EXISTS "${runtime}")
    message(FATAL_ERROR "The MinGW-w64 runtime ${dll} was not found (${CMAKE_CXX_COMPILER} -print-file-name)")
  endif()
  install(FILES ${runtime} DESTINATION .)
endforeach()

install(FILES README.md DESTINATION .)
# The User Guide beside the programs, where the window looks for it.
install(FILES docs/guide.md DESTINATION .)
install(FILES packaging/windows/LICENSE.txt DESTINATION .)
# Qt's licence texts and those of the libraries built into it, kept beside
# the Qt that scripts/qt-windows.sh built.
get_filename_component(qtPrefix "${Qt6_DIR}/../../.." ABSOLUTE)
if(NOT EXISTS "${qtPrefix}/licenses")
  message(FATAL_ERROR "${qtPrefix}/licenses is missing: run scripts/qt-windows.sh again, it adds them")
endif()
install(DIRECTORY "${qtPrefix}/licenses/" DESTINATION licenses)
# The other libraries' terms, as Debian's packages of them state them.
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses/mingw-w64 RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses/mingw-w64 RENAME winpthreads.txt)
install(FILES /usr/share/doc/nlohmann-json3-dev/copyright DESTINATION licenses/nlohmann-json RENAME copyright.txt)
# RtAudio, built into velkaron-audio.dll.
install(FILES ${VELKARON_RTAUDIO_SOURCES}/LICENSE DESTINATION licenses/rtaudio RENAME LICENSE.txt)

set(CPACK_PACKAGE_NAME velkaron)
set(CPACK_PACKAGE_VENDOR "Velkaron")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator of the Velkaron three-way active crossover")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Velkaron Configurator")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/packaging/windows/LICENSE.txt)
# The zip unpacks into one folder named after the package.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# A 64-bit installer for the 64-bit programs (it also runs where a wine has
# no 32-bit part).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_PACKAGE_NAME "Velkaron Configurator")
set(CPACK_NSIS_DISPLAY_NAME "Velkaron Configurator")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/packaging/windows/velkaron.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/packaging/windows/velkaron.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME velkaron.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu entry opens the window; the programs are in the top folder.
set(CPACK_PACKAGE_EXECUTABLES velkaron "Velkaron Configurator")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!include \"${CMAKE_SOURCE_DIR}/packaging/windows/register-vkd.nsh\"")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!include \"${CMAKE_SOURCE_DIR}/packaging/windows/unregister-vkd.nsh\"")
# The values go into the CPack configuration as written (the quotes above).
set(CPACK_VERBATIM_VARIABLES YES)
include(CPack)
