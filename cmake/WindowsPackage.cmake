# The editor on Windows, built with Qt for Windows (see the README): its icon in the program,
# no console window, Qt's DLLs and plugins deployed beside the programs by windeployqt at
# install time, and the installer (cpack -G NSIS in the build folder) with a start-menu entry,
# the icon and the .mtf file type opened with the editor. A build without Qt (the MinGW-w64
# build tested under Wine) has none of it.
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

# Qt's DLLs, plugins and translations next to the programs installed in bin/.
find_program(TE_WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/bin" "${Qt6_DIR}/../../../bin"
    REQUIRED)
install(CODE "
    execute_process(COMMAND \"${TE_WINDEPLOYQT}\" --release --no-compiler-runtime
        \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:timer-editor>\"
        \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:timer-file-pdf>\"
        \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:timer-editor-print>\"
        COMMAND_ERROR_IS_FATAL ANY)
")
# The compiler's run-time (MSVC's or MinGW's DLLs) beside them too.
set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
include(InstallRequiredSystemLibraries)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME timer-editor)
set(CPACK_PACKAGE_VENDOR "Timer editor team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "editor for the weekly timer schedule of an automatic MP3 playback machine")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Timer Schedule Editor")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/share/copyright)
# The start-menu entry: program and caption. The installer's texts are ASCII: the script CPack
# writes is read in the system's ANSI code page by makensis, which would garble Chinese ones.
set(CPACK_PACKAGE_EXECUTABLES "timer-editor;Timer Schedule Editor")
set(CPACK_NSIS_DISPLAY_NAME "Timer Schedule Editor")
set(CPACK_NSIS_PACKAGE_NAME "Timer Schedule Editor")
set(CPACK_NSIS_MUI_ICON ${TE_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${TE_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\timer-editor.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The timer file's type: a double-click opens it in the editor, which shows it with its icon.
set(mtf_type TimerEditor.mtf)
string(CONCAT CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "WriteRegStr HKCR '.mtf' '' '${mtf_type}'\n"
    "WriteRegStr HKCR '${mtf_type}' '' 'MP3 player timer schedule'\n"
    "WriteRegStr HKCR '${mtf_type}\\\\DefaultIcon' '' '$INSTDIR\\\\bin\\\\timer-editor.exe,0'\n"
    "WriteRegStr HKCR '${mtf_type}\\\\shell\\\\open\\\\command' '' "
    "'\"$INSTDIR\\\\bin\\\\timer-editor.exe\" \"%1\"'\n"
    "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'\n")
string(CONCAT CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "ReadRegStr $0 HKCR '.mtf' ''\n"
    "StrCmp $0 '${mtf_type}' 0 +2\n"
    "DeleteRegKey HKCR '.mtf'\n"
    "DeleteRegKey HKCR '${mtf_type}'\n"
    "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'\n")

include(CPack)
