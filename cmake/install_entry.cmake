# Run at install time (install(SCRIPT)): the desktop entry and the server's
# systemd user unit name the installed programs by their full path, so "Open
# with" and the service work before the install's bin folder is on PATH.
# CMAKE_INSTALL_PREFIX is the prefix this install goes to (--prefix).
# Expects MORVEL_SOURCE_DIR, MORVEL_BINARY_DIR, MORVEL_BINDIR, MORVEL_DATADIR,
# MORVEL_USER_UNIT_DIR.
foreach(dir BINDIR DATADIR USER_UNIT_DIR)
  if(IS_ABSOLUTE "${MORVEL_${dir}}")
    set(${dir} "${MORVEL_${dir}}")
  else()
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${MORVEL_${dir}}")
  endif()
endforeach()

# The entry's Exec and the unit's ExecStart quote a path holding a blank.
set(program "${BINDIR}/morvel")
set(MORVEL_SERVER_PATH "${BINDIR}/morvel-server")
if(BINDIR MATCHES " ")
  set(program "\"${program}\"")
  set(MORVEL_SERVER_PATH "\"${MORVEL_SERVER_PATH}\"")
endif()
file(READ "${MORVEL_SOURCE_DIR}/resources/desktop/morvel.desktop" entry)
string(REPLACE "\nExec=morvel " "\nExec=${program} " entry "${entry}")
string(REPLACE "\nTryExec=morvel\n" "\nTryExec=${BINDIR}/morvel\n" entry "${entry}")
set(staged "${MORVEL_BINARY_DIR}/install-staging")
file(WRITE "${staged}/morvel.desktop" "${entry}")
configure_file("${MORVEL_SOURCE_DIR}/resources/desktop/morvel-server.service.in"
               "${staged}/morvel-server.service" @ONLY)

# Where this install went, for the uninstall: it removes no folder above it.
file(WRITE "${MORVEL_BINARY_DIR}/install_prefix.txt" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# file(INSTALL) adds DESTDIR and records the files in install_manifest.txt.
file(INSTALL DESTINATION "${DATADIR}/applications" TYPE FILE FILES "${staged}/morvel.desktop")
file(INSTALL DESTINATION "${USER_UNIT_DIR}" TYPE FILE FILES "${staged}/morvel-server.service")

# The desktop's caches: "Open with" offers the program once the MIME cache of
# the entries' folder knows its entry, and the icon theme's cache (where the
# theme has one) shows its icon. Refreshed when the tools are there; not when
# staging into DESTDIR, where a package's own triggers do it on the target.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(MORVEL_UPDATE_DESKTOP update-desktop-database)
  if(MORVEL_UPDATE_DESKTOP)
    execute_process(COMMAND "${MORVEL_UPDATE_DESKTOP}" -q "${DATADIR}/applications"
                    RESULT_VARIABLE desktop_rc)
    if(NOT desktop_rc EQUAL 0)
      message(STATUS "update-desktop-database failed (${desktop_rc}): \"Open with\" may "
                     "offer Morvel only after the next refresh of the MIME cache")
    endif()
  endif()
  find_program(MORVEL_UPDATE_ICONS gtk-update-icon-cache)
  if(MORVEL_UPDATE_ICONS AND EXISTS "${DATADIR}/icons/hicolor/index.theme")
    execute_process(COMMAND "${MORVEL_UPDATE_ICONS}" -q -f -t "${DATADIR}/icons/hicolor"
                    RESULT_VARIABLE icons_rc)
  endif()
endif()
