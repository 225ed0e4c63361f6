# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
# The content goes where app::ContentFolder looks beside bin/: share/microwave/content.

# The desktop's id for the game (desktop entry, icons, metainfo). example.org is reserved for
# names like this one, so it never claims a domain somebody else owns.
set(MICROWAVE_APP_ID "org.example.microwave" CACHE STRING "Reverse-DNS id of the desktop entry and metainfo")
set(MICROWAVE_MAINTAINER "Microwave developers <microwave@example.org>" CACHE STRING
    "Maintainer named in the Debian package")

# The package puts them in games/, as Debian keeps games; the content lies beside either.
set(MICROWAVE_INSTALL_BINDIR bin CACHE STRING "Folder under the prefix for the executables (bin or games)")
install(TARGETS microwave-desktop microwave-headless RUNTIME DESTINATION ${MICROWAVE_INSTALL_BINDIR})
install(DIRECTORY ${MICROWAVE_CONTENT_DIR}/ DESTINATION share/microwave/content)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${packaging}/microwave.desktop.in ${CMAKE_BINARY_DIR}/packaging/${MICROWAVE_APP_ID}.desktop @ONLY)
configure_file(${packaging}/microwave.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${MICROWAVE_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${MICROWAVE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${MICROWAVE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 48 64 128 192 256 512)
  install(FILES ${MICROWAVE_CONTENT_DIR}/icons/microwave-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${MICROWAVE_APP_ID}.png)
endforeach()

# The man pages are the executables' own --help, so they cannot drift from the options.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(man_pages)
foreach(program microwave-desktop microwave-headless)
  if(program STREQUAL microwave-desktop)
    set(about "play Microwave, the casual microwave oven game, in a window")
  else()
    set(about "run Microwave without a window: content checks, self-play and economy figures")
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${program}.6)
  # Compressed the way Debian keeps man pages, and without a time stamp, so builds stay the same.
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${HELP2MAN} --no-info --section=6 --version-string=${PROJECT_VERSION} --name=${about}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${GZIP} -9nf ${page}
    DEPENDS ${program}
    VERBATIM)
  list(APPEND man_pages ${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION share/man/man6)

# What a Debian package carries besides the program: its changelog and copyright.
configure_file(${packaging}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP} -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${packaging}/copyright DESTINATION share/doc/microwave)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME microwave)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual game: throw things in the microwave and watch what happens")
set(CPACK_PACKAGE_DESCRIPTION "Throw items into a microwave oven, switch it on and watch them cook, burn
and explode. Each run earns coins that unlock new items and a bigger oven,
and a short story leads to a good or a bad ending.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${MICROWAVE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no shared library names them: the font and the web link opener.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
