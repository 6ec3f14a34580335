# `make install`: the program, its bundle, the desktop entry, the icon in the hicolor theme and the
# AppStream description, under the usual FHS places below CMAKE_INSTALL_PREFIX.
include(GNUInstallDirs)
set(ORVANTA_APP_ID org.orvanta.Orvanta)
set(ORVANTA_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(ORVANTA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

# The bitmap icons are rendered from the one SVG at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_outputs)
foreach(size 48 128 256)
  set(out ${ORVANTA_ICON_DIR}/${size}/${ORVANTA_APP_ID}.png)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANTA_ICON_DIR}/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${out} ${ORVANTA_DESKTOP_DIR}/${ORVANTA_APP_ID}.svg
    DEPENDS ${ORVANTA_DESKTOP_DIR}/${ORVANTA_APP_ID}.svg
    VERBATIM)
  list(APPEND icon_outputs ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_outputs})

install(TARGETS orvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for its window module in ../lib/orvanta beside its own folder.
install(TARGETS orvanta_window LIBRARY DESTINATION lib/orvanta)
# The program looks for its bundle in ../share/orvanta beside its own folder.
install(DIRECTORY ${ORVANTA_BUNDLE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvanta)
install(FILES ${ORVANTA_DESKTOP_DIR}/${ORVANTA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORVANTA_DESKTOP_DIR}/${ORVANTA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ORVANTA_DESKTOP_DIR}/${ORVANTA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
