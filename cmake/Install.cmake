# The installed layout. The program folder lib/korrimo holds korrimo,
# korrimo-commands and brelm2 side by side (the program starts the commands
# and the launcher from its own folder)
# and the link Data to the common data folder; bin/korrimo links to the
# program; the menu entry, the icons, the autostart entry, the manual page and
# the README, copyright and changelog go where desktops and users look for
# them. The targets install themselves into KORRIMO_PROGRAM_DIR.

set(KORRIMO_COMMON_DATA /var/lib/korrimo/Data)

# The icon in the sizes desktops use, drawn by the program's own icon code.
add_executable(korrimo_icons ${PROJECT_SOURCE_DIR}/packaging/export_icons.cpp
                             ${PROJECT_SOURCE_DIR}/src/startup/program_icon.cpp)
target_include_directories(korrimo_icons PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(korrimo_icons PRIVATE Qt6::Gui)
set_target_properties(korrimo_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                               ${CMAKE_BINARY_DIR}/packaging)
set(icon_root ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icon_files)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND icon_files ${icon_root}/${size}x${size}/apps/korrimo.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:korrimo_icons> ${icon_root}
  DEPENDS korrimo_icons
  COMMENT "Drawing the program's icon for the icon theme")
add_custom_target(korrimo_icon_files ALL DEPENDS ${icon_files})

# The manual page and the changelog compressed as Debian wants them: at
# the highest level and without name or time stamp, so that builds repeat.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(doc_root ${CMAKE_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/korrimo.1.in ${CMAKE_BINARY_DIR}/korrimo.1 @ONLY)
set(doc_files)
foreach(source ${CMAKE_BINARY_DIR}/korrimo.1 ${PROJECT_SOURCE_DIR}/packaging/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${doc_root}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${doc_root}/${name}
    COMMAND ${GZIP_PROGRAM} -9nf ${doc_root}/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND doc_files ${doc_root}/${name}.gz)
endforeach()
add_custom_target(korrimo_doc_files ALL DEPENDS ${doc_files})

install(DIRECTORY ${icon_root} DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/korrimo.desktop DESTINATION share/applications)
install(FILES ${doc_root}/korrimo.1.gz DESTINATION share/man/man1)
# The changelog's name is that of a native package's (the version has no
# Debian revision).
install(FILES README.md ${PROJECT_SOURCE_DIR}/packaging/copyright ${doc_root}/changelog.gz
        DESTINATION share/doc/korrimo)
# Desktops read autostart entries from /etc/xdg/autostart whatever the prefix.
# A user switches it off in the session settings, which put an entry of the
# same name with Hidden=true (or X-GNOME-Autostart-enabled=false) into
# ~/.config/autostart.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/korrimo-autostart.desktop
        DESTINATION /etc/xdg/autostart RENAME korrimo.desktop)
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${root}/bin\")
  file(CREATE_LINK ../${KORRIMO_PROGRAM_DIR}/korrimo \"\${root}/bin/korrimo\" SYMBOLIC)
  file(CREATE_LINK ${KORRIMO_COMMON_DATA} \"\${root}/${KORRIMO_PROGRAM_DIR}/Data\" SYMBOLIC)
")
