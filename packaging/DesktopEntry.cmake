# Run at install time, when the prefix is known: the menu entry starts the installed program in the
# installed data folder, since the program reads its models and pictures from the current directory.
# Expects DESKTOP_TEMPLATE, DESKTOP_OUTPUT_FOLDER, DESKTOP_ID (the entry's file name without
# ".desktop"), DESKTOP_ICON, PROGRAM, and PROGRAM_INSTALL_DIR, DATA_INSTALL_DIR and
# APPLICATIONS_INSTALL_DIR (relative to the prefix, or absolute).
# A prefix given as a relative path (cmake --install --prefix stage) is relative to where we run.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
  OUTPUT_VARIABLE prefix)
cmake_path(ABSOLUTE_PATH PROGRAM_INSTALL_DIR BASE_DIRECTORY "${prefix}" NORMALIZE
  OUTPUT_VARIABLE program_folder)
cmake_path(ABSOLUTE_PATH DATA_INSTALL_DIR BASE_DIRECTORY "${prefix}" NORMALIZE
  OUTPUT_VARIABLE DESKTOP_PATH)
cmake_path(ABSOLUTE_PATH APPLICATIONS_INSTALL_DIR BASE_DIRECTORY "${prefix}" NORMALIZE
  OUTPUT_VARIABLE applications_folder)

# Characters that the entry's Exec key would need escaped; no real prefix has them.
if("${program_folder}${DESKTOP_PATH}" MATCHES "[\"`$\\\\%\n]")
  message(FATAL_ERROR "The desktop entry cannot name a folder with \", `, $, \\, % or a line break: "
    "${program_folder}, ${DESKTOP_PATH}")
endif()
set(DESKTOP_EXEC "${program_folder}/${PROGRAM}")
if(DESKTOP_EXEC MATCHES " ")
  set(DESKTOP_EXEC "\"${DESKTOP_EXEC}\"")
endif()

# Made afresh each time: an entry left by an installation as root is removed, not rewritten, since
# the folder belongs to the user who configured the build.
set(entry "${DESKTOP_OUTPUT_FOLDER}/${DESKTOP_ID}.desktop")
file(REMOVE "${entry}")
configure_file("${DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${applications_folder}" TYPE FILE FILES "${entry}")
