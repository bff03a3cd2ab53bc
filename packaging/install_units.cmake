# Install step of the board units: each unit of packaging/systemd with
# @ZENTA_BINDIR@ replaced by the bindir of this installation, put in
# lib/systemd/system below the prefix. ZENTA_UNITS and ZENTA_UNIT_STAGE are
# set by the install code before this script.
set(ZENTA_BINDIR "${CMAKE_INSTALL_PREFIX}/bin")
file(MAKE_DIRECTORY "${ZENTA_UNIT_STAGE}")
set(staged)
foreach(unit ${ZENTA_UNITS})
  get_filename_component(name "${unit}" NAME)
  configure_file("${unit}" "${ZENTA_UNIT_STAGE}/${name}" @ONLY)
  list(APPEND staged "${ZENTA_UNIT_STAGE}/${name}")
endforeach()
file(INSTALL ${staged} DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/system"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
