# Installation and the Debian package, included by the top-level
# CMakeLists.txt after the programs are defined.
#
# What is installed, below the prefix (/usr in the package):
#   bin/                          the programs (install(TARGETS) beside them)
#   share/man/man1, man5          every page of docs/, compressed
#   share/doc/zenta-tools/        the sysop's README, copyright, changelog,
#                                 examples/ (sample board, board settings file
#                                 for the units, their sandbox drop-in,
#                                 logrotate snippet)
#   lib/systemd/system/           the board units, naming the installed bindir
#   lib/sysusers.d/               the user the units run as
#   share/bash-completion/completions/  arealist's completion
#   share/doc/zenta-tools/arealist-list.schema.json  the JSON list's schema
# Nothing installed names a file that is not installed.

include(GNUInstallDirs)
set(ZENTA_PACKAGE_NAME zenta-tools)
set(ZENTA_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ZENTA_PACKAGE_NAME})
# The Debian revision of this packaging of the project's version.
set(ZENTA_DEB_RELEASE 1)
set(ZENTA_DEB_VERSION ${PROJECT_VERSION}-${ZENTA_DEB_RELEASE})
# A build directory made before the default changed keeps the old one, on a
# host name that lintian refuses; let it take the new default.
if(ZENTA_PACKAGE_MAINTAINER STREQUAL "Zenta tools maintainers <zenta-tools@localhost>")
  unset(ZENTA_PACKAGE_MAINTAINER CACHE)
endif()
set(ZENTA_PACKAGE_MAINTAINER "Zenta tools maintainers <zenta-tools@example.org>"
  CACHE STRING "Maintainer named in the Debian package and its changelog")

set(ZENTA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ZENTA_STAGE_DIR ${CMAKE_BINARY_DIR}/package-files)
find_program(ZENTA_GZIP gzip REQUIRED)
find_program(ZENTA_TAR tar REQUIRED)

# Manual pages, compressed as Debian ships them (no name or time stamp in
# the gzip header, so the same page gives the same bytes).
file(GLOB ZENTA_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.[1-8])
set(ZENTA_STAGED)
foreach(page ${ZENTA_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "^.*\\.([1-8])$" "\\1" section ${name})
  set(out ${ZENTA_STAGE_DIR}/man${section}/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZENTA_STAGE_DIR}/man${section}
    COMMAND sh -c "\"$1\" -9nc \"$2\" >\"$3\"" sh ${ZENTA_GZIP} ${page} ${out}
    DEPENDS ${page} VERBATIM)
  list(APPEND ZENTA_STAGED ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# The Debian changelog, naming the configured maintainer.
configure_file(${ZENTA_PACKAGING_DIR}/changelog.in ${ZENTA_STAGE_DIR}/changelog.Debian @ONLY)
set(changelog ${ZENTA_STAGE_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND sh -c "\"$1\" -9nc \"$2\" >\"$3\"" sh ${ZENTA_GZIP} ${ZENTA_STAGE_DIR}/changelog.Debian ${changelog}
  DEPENDS ${ZENTA_STAGE_DIR}/changelog.Debian VERBATIM)
list(APPEND ZENTA_STAGED ${changelog})

# The sample board as one archive: its listed files are stand-ins, not real
# archives, and its files keep their CR LF lines and NUL bytes unchanged. The
# script that regenerates it stays in the source tree.
file(GLOB_RECURSE ZENTA_BOARD_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/board/*)
set(board_archive ${ZENTA_STAGE_DIR}/sample-board.tar.gz)
add_custom_command(OUTPUT ${board_archive}
  COMMAND sh -c "\"$1\" --sort=name --mtime=2026-12-24T12:00:00Z --owner=0 --group=0 --numeric-owner --mode=u+rwX,go+rX,go-w -C \"$2\" -cf - board | \"$3\" -9n >\"$4\""
          sh ${ZENTA_TAR} ${CMAKE_SOURCE_DIR}/examples ${ZENTA_GZIP} ${board_archive}
  DEPENDS ${ZENTA_BOARD_FILES} VERBATIM)
list(APPEND ZENTA_STAGED ${board_archive})

add_custom_target(package_files ALL DEPENDS ${ZENTA_STAGED})

install(FILES docs/README.sysop.md DESTINATION ${ZENTA_DOC_DIR} RENAME README.md)
install(FILES ${ZENTA_PACKAGING_DIR}/copyright ${changelog} DESTINATION ${ZENTA_DOC_DIR})
install(FILES ${board_archive} ${ZENTA_PACKAGING_DIR}/zenta-board.conf
  ${ZENTA_PACKAGING_DIR}/zenta-sandbox.conf DESTINATION ${ZENTA_DOC_DIR}/examples)
install(FILES ${ZENTA_PACKAGING_DIR}/logrotate
  DESTINATION ${ZENTA_DOC_DIR}/examples RENAME zenta-tools.logrotate)
# The one lintian warning the package keeps, with its reason (README.md).
install(FILES ${ZENTA_PACKAGING_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${ZENTA_PACKAGE_NAME})
install(FILES ${ZENTA_PACKAGING_DIR}/bash-completion/arealist
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
install(FILES docs/arealist-list.schema.json DESTINATION ${ZENTA_DOC_DIR})
install(FILES ${ZENTA_PACKAGING_DIR}/sysusers.conf
  DESTINATION lib/sysusers.d RENAME ${ZENTA_PACKAGE_NAME}.conf)
# The units name the programs by their installed path, which is known only
# when installing (cmake --install --prefix, or the package's /usr).
file(GLOB ZENTA_UNITS CONFIGURE_DEPENDS ${ZENTA_PACKAGING_DIR}/systemd/*.service
  ${ZENTA_PACKAGING_DIR}/systemd/*.timer)
# Each program's units come with the program.
foreach(prog areakeep laurelboard arealist)
  if(NOT TARGET ${prog})
    list(FILTER ZENTA_UNITS EXCLUDE REGEX "/${prog}@[^/]*$")
  endif()
endforeach()
install(CODE "set(ZENTA_UNITS \"${ZENTA_UNITS}\")
set(ZENTA_UNIT_STAGE \"${ZENTA_STAGE_DIR}/systemd\")")
install(SCRIPT ${ZENTA_PACKAGING_DIR}/install_units.cmake)

set(CPACK_PACKAGE_NAME ${ZENTA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zenta tools")
set(CPACK_PACKAGE_CONTACT ${ZENTA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "maintenance utilities for an Orvane Zenta bulletin board")
set(CPACK_PACKAGE_DESCRIPTION
  "Batch utilities for the sysop of an Orvane Zenta bulletin board, for a
nightly timer, cron job or batch file, working on the board's own files.
.
areakeep keeps the download sections' file catalogues (XFERFILE.DAT)
clean: it drops deleted and duplicate entries, refreshes file sizes, drops
the entries of missing files, sorts, and keeps the old catalogue as
XFERFILE.BAK.
.
laurelboard writes the board's Top 10 users bulletin to a text file and
posts it to a message base.
.
arealist publishes the catalogues as an all-files list, a web page, JSON
and FILES.BBS lists, changing no board file.
.
The package holds systemd units per board and a sample board.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZENTA_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZENTA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${ZENTA_PACKAGING_DIR}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
find_program(ZENTA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZENTA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()
include(CPack)
