# The installed layout. The program folder lib/korrimo holds korrimo and
# brelm2 side by side (the program starts the launcher from its own folder)
# and the link Data to the common data folder; bin/korrimo links to the
# program; the menu entry, the icons, the autostart entry and the README go
# where desktops and users look for them. The targets install themselves
# into KORRIMO_PROGRAM_DIR.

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

install(DIRECTORY ${icon_root} DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/korrimo.desktop DESTINATION share/applications)
install(FILES README.md DESTINATION share/doc/korrimo)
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
