# Run by cpack alone (CPACK_INSTALL_SCRIPTS) as it stages the Debian package: lintian reads a package's
# overrides from usr/share/lintian/overrides/<package>, which an install by cmake --install has no use for.
file(INSTALL "${CPACK_WALKTHROUGH_LINTIAN_OVERRIDES}"
  DESTINATION "${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides" RENAME "${CPACK_PACKAGE_NAME}")
