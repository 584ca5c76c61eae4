# What a program built with Qt for Windows loads, as "FILE|FOLDER" entries, FOLDER relative to
# the program's own: Qt's DLLs, the platform plugin and the style, the MinGW run-time DLLs that
# Qt and the programs link, and Qt's Chinese texts (the standard buttons read Yes/No without
# them). Qt finds its plugins and texts there through the qt.conf written beside them.
# windeployqt would do this on a Windows host; Qt 6.4 does not build it on Linux.

# An imported target's file, whatever configuration Qt was built in.
function(te_imported_file target out)
    foreach(property IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_RELWITHDEBINFO IMPORTED_LOCATION)
        get_target_property(file ${target} ${property})
        if(file)
            set(${out} ${file} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${target} names no file")
endfunction()

# A DLL of the compiler's run-time, from the folders the compiler links from.
function(te_runtime_dll name out)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
        OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${file}" OR NOT EXISTS "${file}")
        message(FATAL_ERROR "the compiler has no ${name}")
    endif()
    get_filename_component(file ${file} REALPATH)
    set(${out} ${file} PARENT_SCOPE)
endfunction()

# The translations of the host's Qt serve: they are data, the same on every system.
find_file(TE_QTBASE_ZH_CN qtbase_zh_CN.qm
    PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} ${QT_HOST_PATH}/share/qt6/translations
          /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    DOC "Qt's Chinese texts (qt6-translations-l10n)")
if(NOT TE_QTBASE_ZH_CN)
    message(FATAL_ERROR "qtbase_zh_CN.qm not found: install qt6-translations-l10n")
endif()

function(te_windows_runtime_files out)
    set(entries)
    foreach(module Core Gui Widgets PrintSupport)
        te_imported_file(Qt6::${module} file)
        list(APPEND entries "${file}|.")
    endforeach()
    te_imported_file(Qt6::QWindowsIntegrationPlugin file)
    list(APPEND entries "${file}|platforms")
    te_imported_file(Qt6::QWindowsVistaStylePlugin file)
    list(APPEND entries "${file}|styles")
    if(MINGW)
        foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
            te_runtime_dll(${name} file)
            list(APPEND entries "${file}|.")
        endforeach()
    endif()
    list(APPEND entries "${TE_QTBASE_ZH_CN}|translations")
    set(${out} ${entries} PARENT_SCOPE)
endfunction()

# Copies the entries beside the build's programs in folder, with what the tests load besides:
# the offscreen platform and Qt's test library, and the Chinese font the Linux build draws in.
# On Windows the offscreen platform finds fonts only in the folder lib/fonts beside the programs
# (Qt's libraries' folder, as qt.conf gives it): without it the tests would measure every text in
# no font at all.
set(TE_TEST_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "The font of the tests on the offscreen platform (fonts-wqy-microhei)")
function(te_stage_windows_runtime entries folder)
    te_imported_file(Qt6::QOffscreenIntegrationPlugin file)
    list(APPEND entries "${file}|platforms")
    if(EXISTS "${TE_TEST_FONT}")
        list(APPEND entries "${TE_TEST_FONT}|lib/fonts")
    endif()
    if(TARGET Qt6::Test)
        te_imported_file(Qt6::Test file)
        list(APPEND entries "${file}|.")
    endif()
    foreach(entry IN LISTS entries)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 file)
        list(GET entry 1 subfolder)
        file(COPY ${file} DESTINATION ${folder}/${subfolder})
    endforeach()
    set(conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
    file(WRITE ${PROJECT_BINARY_DIR}/qt.conf "${conf}")
    file(COPY ${PROJECT_BINARY_DIR}/qt.conf DESTINATION ${folder})
endfunction()
