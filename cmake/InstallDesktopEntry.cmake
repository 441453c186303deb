# Runs at install time: writes the desktop entry with the program's installed path in Exec
# and TryExec, from the prefix of this installation (cmake --install --prefix), and installs
# it (DESTDIR honoured, listed in the install manifest).
# In: TYPARIUM_DESKTOP_IN (the entry with @BINDIR@), TYPARIUM_DESKTOP_OUT (where to write it;
# a folder per destination is put in between),
# TYPARIUM_BINDIR (absolute, or relative to the prefix), TYPARIUM_APPLICATIONS_DIR (relative
# to the prefix).
if(IS_ABSOLUTE "${TYPARIUM_BINDIR}")
  set(program "${TYPARIUM_BINDIR}/typarium")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${TYPARIUM_BINDIR}/typarium")
endif()

# Exec takes a quoted argument where the path holds a reserved character; inside the quotes
# '"', '`', '$' and '\' are escaped with a backslash, and every backslash of the value is
# doubled again as the entry's string rules want. A '%' is written "%%".
set(exec "${program}")
if(exec MATCHES "[^A-Za-z0-9_./+,:=@-]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" tryexec "${program}")

file(READ "${TYPARIUM_DESKTOP_IN}" entry)
string(REPLACE "\nTryExec=@BINDIR@/typarium" "\nTryExec=${tryexec}" entry "${entry}")
string(REPLACE "\nExec=@BINDIR@/typarium" "\nExec=${exec}" entry "${entry}")
# One file per destination, so that installations into different trees may run at once.
string(SHA1 tree "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
get_filename_component(name "${TYPARIUM_DESKTOP_OUT}" NAME)
get_filename_component(folder "${TYPARIUM_DESKTOP_OUT}" DIRECTORY)
set(written "${folder}/${tree}/${name}")
file(WRITE "${written}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TYPARIUM_APPLICATIONS_DIR}" TYPE FILE FILES "${written}")
file(REMOVE_RECURSE "${folder}/${tree}")
