# The installed program and the Debian package (`./build.sh package`).
#
# The programs lie in <prefix>/lib/orvanto, which is also a single PC's
# program folder. What the package ships and the programs only read (unks/,
# gifs/, orvantor.hlp, and the default settings) is architecture-independent
# data in <prefix>/share/orvanto, where the programs look for it beside their
# own folder (../../share/orvanto from the executable's real folder) whenever
# the program folder holds none of its own. What the lab writes lives where
# Debian keeps such files and is made at install by postinst, never shipped,
# so that removing or upgrading the package leaves it:
#   <prefix>/lib/orvanto/users        -> /var/lib/orvanto/users (mode 1777)
#   <prefix>/lib/orvanto/orvanto.ini  -> /etc/orvanto/orvanto.ini (from
#                                        <prefix>/share/orvanto/orvanto.ini)
# The programs are on the PATH as links in <prefix>/bin; they find the
# program folder through the link (the executable's real folder).
set(ORV_INSTALL_DIR lib/orvanto)
set(ORV_DATA_DIR share/orvanto)
set(ORV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ORV_STAGED_DIR ${CMAKE_BINARY_DIR}/packaging)

# The shipped default settings, written by the same program as the build's
# program folder's (never the build folder's own file, which a developer's
# ovsetup may have changed), and the removal script that knows them.
add_custom_command(
  OUTPUT ${ORV_STAGED_DIR}/defaults/orvanto.ini ${ORV_STAGED_DIR}/postrm
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORV_STAGED_DIR}/defaults
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORV_STAGED_DIR}/defaults
  COMMAND orv_defaultconfig ${ORV_STAGED_DIR}/defaults
  COMMAND ${CMAKE_COMMAND} -DDEFAULTS=${ORV_STAGED_DIR}/defaults/orvanto.ini
          -DIN=${ORV_PACKAGING_DIR}/postrm.in -DOUT=${ORV_STAGED_DIR}/postrm
          -P ${PROJECT_SOURCE_DIR}/cmake/PackageScripts.cmake
  DEPENDS orv_defaultconfig ${ORV_PACKAGING_DIR}/postrm.in ${PROJECT_SOURCE_DIR}/cmake/PackageScripts.cmake
  COMMENT "Writing the package's default settings"
  VERBATIM)
add_custom_target(package_files ALL DEPENDS ${ORV_STAGED_DIR}/defaults/orvanto.ini ${ORV_STAGED_DIR}/postrm)

set(orv_data_perms OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(orv_dir_perms OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS orvantos ovsetup ovallocate RUNTIME DESTINATION ${ORV_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/unks ${PROJECT_SOURCE_DIR}/data/gifs
        DESTINATION ${ORV_DATA_DIR} FILE_PERMISSIONS ${orv_data_perms} DIRECTORY_PERMISSIONS ${orv_dir_perms}
        PATTERN ".git*" EXCLUDE)
install(FILES ${ORV_PROGRAM_DIR}/orvantor.hlp ${ORV_STAGED_DIR}/defaults/orvanto.ini
        DESTINATION ${ORV_DATA_DIR} PERMISSIONS ${orv_data_perms})
install(FILES ${ORV_PACKAGING_DIR}/orvantos.desktop ${ORV_PACKAGING_DIR}/ovsetup.desktop
        DESTINATION share/applications PERMISSIONS ${orv_data_perms})
install(FILES ${ORV_PACKAGING_DIR}/orvanto.svg ${ORV_PACKAGING_DIR}/orvanto-setup.svg
        DESTINATION share/icons/hicolor/scalable/apps PERMISSIONS ${orv_data_perms})
install(FILES ${ORV_PACKAGING_DIR}/copyright DESTINATION share/doc/orvanto PERMISSIONS ${orv_data_perms})
install(FILES ${ORV_PACKAGING_DIR}/lintian-overrides DESTINATION share/lintian/overrides RENAME orvanto
        PERMISSIONS ${orv_data_perms})

# Links and compressed documents, made in the staging tree at install time.
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \${root}/bin \${root}/share/man/man1)
  foreach(prog orvantos ovsetup ovallocate)
    file(CREATE_LINK ../${ORV_INSTALL_DIR}/\${prog} \${root}/bin/\${prog} SYMBOLIC)
  endforeach()
  file(CREATE_LINK /var/lib/orvanto/users \${root}/${ORV_INSTALL_DIR}/users SYMBOLIC)
  file(CREATE_LINK /etc/orvanto/orvanto.ini \${root}/${ORV_INSTALL_DIR}/orvanto.ini SYMBOLIC)
  foreach(doc man/orvantos.1 man/ovsetup.1 man/ovallocate.1 changelog)
    get_filename_component(name \${doc} NAME)
    if(doc MATCHES \"^man/\")
      set(dest \${root}/share/man/man1/\${name}.gz)
    else()
      set(dest \${root}/share/doc/orvanto/\${name}.gz)
    endif()
    execute_process(COMMAND gzip -9nc ${ORV_PACKAGING_DIR}/\${doc} OUTPUT_FILE \${dest} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"gzip failed on \${doc}\")
    endif()
    file(CHMOD \${dest} PERMISSIONS ${orv_data_perms})
  endforeach()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvanto developers <dev@orvanto.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${orv_dir_perms})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program for identifying organic unknowns")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvanto hands a chemistry student an unknown compound, lets them reveal its\n"
    "evidence (physical properties, NMR, infrared, mass and UV spectra, chemical\n"
    "tests, derivatives), study the spectra with measuring tools and calculators,\n"
    "and name the compound or build its structure. The setup program lets the\n"
    "instructor choose what students may use, and ovallocate makes the user files\n"
    "of unknowns the instructor allocates.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the programs also need the faces
# they ask for by name (DejaVu, and Liberation for the Windows metrics and
# faces such as Arial and Times New Roman). Qt's X11 platform plugin, its
# GIF reader and its CUPS printing come with libqt6gui6 and
# libqt6printsupport6; printing needs a printer set up in CUPS.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${ORV_PACKAGING_DIR}/postinst ${ORV_STAGED_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
