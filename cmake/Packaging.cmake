# Install rules and the Debian package (cpack -G DEB from the build folder). Configure with
# -DCMAKE_INSTALL_PREFIX=/usr so that the settings land in /etc, where the program looks.
include(GNUInstallDirs)

set(NUVREL_SHARE_DIR "${CMAKE_INSTALL_FULL_DATADIR}/utilnuvrel")

install(TARGETS utilnuvrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The settings for every user: the developer's INI with the installed copy's folders.
file(READ "${PROJECT_SOURCE_DIR}/config/utilnuvrel.ini" nuvrel_ini)
string(REGEX REPLACE "^;[^\n]*\n"
    "; Settings of Util Nuvrel for every user; copy to ~/.config/utilnuvrel/ to change them.\n"
    nuvrel_ini "${nuvrel_ini}")
file(READ "${PROJECT_SOURCE_DIR}/packaging/system.ini.in" nuvrel_ini_tail)
string(CONFIGURE "${nuvrel_ini}${nuvrel_ini_tail}" nuvrel_ini @ONLY)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/packaging/utilnuvrel.ini" CONTENT "${nuvrel_ini}")
install(FILES "${CMAKE_BINARY_DIR}/packaging/utilnuvrel.ini"
    DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/utilnuvrel)

# The toolbar's and buttons' pictures, drawn at build time.
set(nuvrel_pictures "${CMAKE_BINARY_DIR}/packaging/pictures")
add_custom_command(OUTPUT "${nuvrel_pictures}/Ok.bmp"
    COMMAND make_pictures "${nuvrel_pictures}"
    DEPENDS make_pictures VERBATIM)

# The manual page, from the command table as --help is.
set(nuvrel_man "${CMAKE_BINARY_DIR}/packaging/utilnuvrel.1")
string(TIMESTAMP nuvrel_man_date "%Y-%m-%d" UTC)
add_custom_command(OUTPUT "${nuvrel_man}.gz"
    COMMAND make_man_page "${nuvrel_man}" ${PROJECT_VERSION} ${nuvrel_man_date}
            ${PROJECT_SOURCE_DIR}/packaging/files.man
    COMMAND gzip -9nkf "${nuvrel_man}"
    DEPENDS make_man_page ${PROJECT_SOURCE_DIR}/packaging/files.man
    VERBATIM)
add_custom_target(nuvrel_package_files ALL DEPENDS "${nuvrel_pictures}/Ok.bmp" "${nuvrel_man}.gz")

install(DIRECTORY "${nuvrel_pictures}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/utilnuvrel/pictures)
install(FILES "${nuvrel_man}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/utilnuvrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The tables and the registration procedure, for making a database on each backend.
foreach(backend sqlite postgresql sqlserver)
    install(FILES db/${backend}/schema.sql DESTINATION ${CMAKE_INSTALL_DATADIR}/utilnuvrel/schema
        RENAME ${backend}.sql)
endforeach()
install(FILES packaging/utilnuvrel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The copyright and the changelog a Debian package carries.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/utilnuvrel)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packaging/changelog.gz"
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog
            > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(nuvrel_changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/utilnuvrel)

file(WRITE "${CMAKE_BINARY_DIR}/packaging/conffiles"
    "${CMAKE_INSTALL_FULL_SYSCONFDIR}/utilnuvrel/utilnuvrel.ini\n")

set(CPACK_PACKAGE_NAME utilnuvrel)
set(CPACK_PACKAGE_VENDOR Nuvrel)
set(CPACK_PACKAGE_CONTACT "Nuvrel <suporte@nuvrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "copies parameter tables between a SQL database and a text file")
set(CPACK_PACKAGE_DESCRIPTION
    "Util Nuvrel copies the parameter tables DSER, GOBJ and FMSG of the business
suite between its SQL database (through ODBC: SQLite, PostgreSQL, SQL Server)
and a delimited text file, from a window or from the command line. Every
import keeps a backup of the rows it replaces, which the program can restore;
diff and check tell what an import would change before it runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
# Stage through DESTDIR so that the absolute /etc destination lands in the package.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION database)
# dpkg-shlibdeps finds the Qt, unixODBC, OpenSSL, SQLite and libpq libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libsqliteodbc, odbc-postgresql, tdsodbc, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_BINARY_DIR}/packaging/conffiles")
include(CPack)
