# Where `cmake --install` puts the game on a Linux desktop: the program, its resource tree in its
# own data folder, the menu entry, the icon theme's icons, the AppStream metadata, the manual page
# and the package's documents. The kid-safe game's names differ throughout (CMakeLists.txt).
include(GNUInstallDirs)

set(MENDORA_PACKAGE ${MENDORA_PROGRAM})
# Debian and the file system hierarchy keep games in games/ beside bin/ (in the default PATH);
# the resources are found from there as from bin/ (../share/<data folder>).
set(MENDORA_INSTALL_GAMESDIR games CACHE STRING "Where the program is installed, relative to the prefix")
set(MENDORA_MAINTAINER "Pindle Apps <games@pindleapps.example>")
if(MENDORA_KID_SAFE)
  set(MENDORA_GATE_TEXT "This is the kid-safe edition: every way out of the game (rating, the more-apps page, \
the app of the day, store and web pages, sharing the photo) first asks a grown-up a sum at the parental gate, \
and the privacy notice shows at every start until a grown-up accepts it.")
else()
  set(MENDORA_GATE_TEXT "Sharing the photo first asks a grown-up a sum at the parental gate. The kid-safe \
edition (mendora-kidsafe) puts every way out of the game behind that gate.")
endif()
execute_process(COMMAND date -u -R -d "${MENDORA_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE MENDORA_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# The manual page is dated by the release, not by the day it was built.
execute_process(COMMAND date -u +%s -d "${MENDORA_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_BINARY_DIR}/install)
configure_file(${packaging}/mendora.desktop.in ${staged}/${MENDORA_APP_ID}.desktop @ONLY)
configure_file(${packaging}/mendora.metainfo.xml.in ${staged}/${MENDORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/changelog.in ${staged}/changelog @ONLY)

# The manual page is the program's own --help; both it and the changelog are compressed the way
# Debian wants them (-9, no name or time stamp), so that the package is the same on every build.
find_program(MENDORA_HELP2MAN help2man REQUIRED)
find_program(MENDORA_GZIP gzip REQUIRED)
set(manpage ${staged}/${MENDORA_PROGRAM}.6)
# In a sanitizer build the program runs instrumented here; what it leaves at exit is no error.
add_custom_command(OUTPUT ${manpage}.gz
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SOURCE_DATE_EPOCH=${release_epoch}
          ${MENDORA_HELP2MAN} --no-info --no-discard-stderr --section=6 --version-string=${PROJECT_VERSION}
          "--name=${MENDORA_DISPLAY_NAME}, a tailoring game for young children" --output=${manpage}
          $<TARGET_FILE:mendora>
  COMMAND ${MENDORA_GZIP} -9 -n -f ${manpage}
  DEPENDS mendora
  COMMENT "Writing the manual page from ${MENDORA_PROGRAM} --help"
  VERBATIM)
add_custom_command(OUTPUT ${staged}/changelog.gz
  COMMAND ${MENDORA_GZIP} -9 -n -k -f ${staged}/changelog
  DEPENDS ${staged}/changelog
  VERBATIM)
add_custom_target(install-pages ALL DEPENDS ${manpage}.gz ${staged}/changelog.gz)
# What an install needs built; tools/package builds only these, not the tests or the benchmarks.
add_custom_target(installable DEPENDS mendora resources app-icons install-pages)

# Directories an install creates are rwxr-xr-x whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS mendora RUNTIME DESTINATION ${MENDORA_INSTALL_GAMESDIR})
install(DIRECTORY ${MENDORA_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${MENDORA_DATA_FOLDER})
install(DIRECTORY ${MENDORA_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${staged}/${MENDORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${staged}/${MENDORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${manpage}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${staged}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${MENDORA_PACKAGE})
