# The editor on Windows, built with Qt for Windows: its icon in the program, no console window,
# everything it loads deployed beside the programs at install time (Qt's DLLs and plugins, the
# compiler's run-time DLLs, Qt's Chinese texts, a qt.conf that points Qt there), the same files
# beside the build's programs so that its tests run, and the installer (cpack -G NSIS, or
# scripts/windows-installer.sh) with a start-menu entry, the icon and the .mtf file type opened
# with the editor. A build without Qt (its programs link the run-time in) has none of it.
if(NOT TE_QT)
    return()
endif()

# share/icons/timer-editor.ico holds the hicolor PNG files from 16 to 256 pixels:
#   convert share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/timer-editor.png
#       share/icons/timer-editor.ico
set(TE_WINDOWS_ICON ${PROJECT_SOURCE_DIR}/share/icons/timer-editor.ico)
set(icon_resource ${PROJECT_BINARY_DIR}/timer-editor.rc)
file(WRITE ${icon_resource} "IDI_ICON1 ICON \"${TE_WINDOWS_ICON}\"\n")
target_sources(timer-editor PRIVATE ${icon_resource})
set_target_properties(timer-editor PROPERTIES WIN32_EXECUTABLE ON)

include(cmake/WindowsDeploy.cmake)
te_windows_runtime_files(deployed)
te_stage_windows_runtime("${deployed}" ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(entry IN LISTS deployed)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 folder)
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_BINDIR}/${folder})
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/qt.conf ${TE_WINDOWS_ICON} DESTINATION ${CMAKE_INSTALL_BINDIR})
if(MSVC)
    # MSVC's run-time DLLs beside the programs.
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
    include(InstallRequiredSystemLibraries)
endif()

# The values reach CPack's configuration as they are written here, quotes and backslashes and all.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME timer-editor)
set(CPACK_PACKAGE_VENDOR "Timer editor team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "editor for the weekly timer schedule of an automatic MP3 playback machine")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Timer Schedule Editor")
# A 64-bit installer (NSIS's amd64-unicode stubs), into the 64-bit programs' folder: the
# programs are 64-bit, and a 32-bit installer would need Windows' (and Wine's) 32-bit layer.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_FILE_NAME timer-editor-${PROJECT_VERSION}-win64)
# The programs without their debugging information; Qt's DLLs are built without it.
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/share/copyright)
# The start-menu entry: program and caption. The installer's texts are ASCII: the script CPack
# writes is read in the system's ANSI code page by makensis, which would garble Chinese ones.
set(CPACK_PACKAGE_EXECUTABLES "timer-editor;Timer Schedule Editor")
set(CPACK_NSIS_DISPLAY_NAME "Timer Schedule Editor")
set(CPACK_NSIS_PACKAGE_NAME "Timer Schedule Editor")
set(CPACK_NSIS_MUI_ICON ${TE_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${TE_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\timer-editor.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The timer file's type: a double-click opens it in the editor, which shows it with its icon.
set(mtf_type TimerEditor.mtf)
string(CONCAT CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "WriteRegStr HKCR '.mtf' '' '${mtf_type}'\n"
    "WriteRegStr HKCR '${mtf_type}' '' 'MP3 player timer schedule'\n"
    "WriteRegStr HKCR '${mtf_type}\\DefaultIcon' '' '$INSTDIR\\bin\\timer-editor.exe,0'\n"
    "WriteRegStr HKCR '${mtf_type}\\shell\\open\\command' '' "
    "'\"$INSTDIR\\bin\\timer-editor.exe\" \"%1\"'\n"
    "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'\n")
string(CONCAT CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "ReadRegStr $0 HKCR '.mtf' ''\n"
    "StrCmp $0 '${mtf_type}' 0 +2\n"
    "DeleteRegKey HKCR '.mtf'\n"
    "DeleteRegKey HKCR '${mtf_type}'\n"
    "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'\n")

include(CPack)
