# The Debian package (cpack -G DEB in a build folder): the installed files, with the libraries
# the program links found by dpkg-shlibdeps, and its changelog.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME timer-editor)
set(CPACK_PACKAGE_VENDOR "Timer editor team")
set(CPACK_PACKAGE_CONTACT "Timer editor team <team@timer.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "editor for the weekly timer schedule of an automatic MP3 playback machine")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Composes the week of timers that an automatic MP3 playback machine\n"
    "follows: which tracks, recorded segments, radio stations or external\n"
    "equipment play when, on which weekdays and to which output zones. The\n"
    "schedule is saved as a timer file (.mtf); the machine reads it from its\n"
    "USB stick under the name tltiming.mtf.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's layout is fitted to this font, and without a CJK font every Chinese text is boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
# Only the standard dialog buttons need them; without them those read in English. The disk
# service tells which mounted volumes are USB sticks and ejects them; without it "写入U盘…" finds
# no stick.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, udisks2")
# The desktop's own file dialogs: GNOME's through the GTK theme, any desktop's through its portal
# (QT_QPA_PLATFORMTHEME=xdgdesktopportal). Without them Qt's dialog lists the sticks itself.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-gtk-platformtheme, qt6-xdgdesktopportal-platformtheme")

# Debian's packages carry a changelog beside the copyright file (share/); this one names the
# version being packaged. Compressed without a name or time in the header, as the man pages.
set(TE_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(changelog ${PROJECT_BINARY_DIR}/changelog.Debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
    COMMAND gzip -9 -n -c ${changelog} > ${changelog}.gz
    DEPENDS ${changelog} VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/timer-editor)

include(CPack)
