# Install step of the board units: each unit of packaging/systemd with
# @ZENTA_BINDIR@ replaced by the bindir of this installation, put in
# lib/systemd/system below the prefix. ZENTA_UNITS and ZENTA_UNIT_STAGE are
# set by the install code before this script.
set(ZENTA_BINDIR "${CMAKE_INSTALL_PREFIX}/bin")
# One staging directory per destination, so that installations of one
# build made at the same time (the tests, cpack) never write one file.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(stage "${ZENTA_UNIT_STAGE}/${destination}")
file(MAKE_DIRECTORY "${stage}")
set(staged)
foreach(unit ${ZENTA_UNITS})
  get_filename_component(name "${unit}" NAME)
  configure_file("${unit}" "${stage}/${name}" @ONLY)
  list(APPEND staged "${stage}/${name}")
endforeach()
file(INSTALL ${staged} DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/system"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE_RECURSE "${stage}")
