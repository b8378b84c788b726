# What `cmake --install` puts where a Linux desktop looks: the program, its UI art, the menu entry,
# the icon in the hicolor theme (the SVG and pictures rasterized from it), the AppStream metainfo
# and the man page.
include(GNUInstallDirs)

set(TIMBERLINE_APP_ID net.timberline.Timberline)
set(TIMBERLINE_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/icon/timberline.svg)

install(TARGETS timberline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/${TIMBERLINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${TIMBERLINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/dist/timberline.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${TIMBERLINE_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TIMBERLINE_APP_ID}.svg)

if(RSVG_CONVERT)
  set(icon_pngs "")
  foreach(size 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${TIMBERLINE_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
                       COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${png}
                               ${TIMBERLINE_ICON_SVG}
                       DEPENDS ${TIMBERLINE_ICON_SVG}
                       COMMENT "Rasterizing the ${size}x${size} icon"
                       VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(tl_icons ALL DEPENDS ${icon_pngs})
endif()

# The window finds its pictures in <prefix>/share/timberline/assets (see asset_paths.cpp).
if(TARGET tl_ui_art)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ui DESTINATION ${CMAKE_INSTALL_DATADIR}/timberline/assets
          FILES_MATCHING PATTERN "*.png")
endif()
