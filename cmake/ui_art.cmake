# timberline_ui_art(TARGET PNGS_VAR [NO_PRESSED]): every assets/ui/NAME.svg becomes
# <build>/assets/ui/NAME.png, and its held look NAME_pressed.png, made from it by
# cmake/pressed_svg.cmake unless assets/ui/NAME_pressed.svg is drawn by hand; TARGET builds them all
# and PNGS_VAR names them. NO_PRESSED leaves the made held looks out (a held button then draws as
# it is). The desktop and the browser build share it. The made SVGs stay outside assets/, which
# ships as it is.
function(timberline_ui_art target pngs_var)
  cmake_parse_arguments(PARSE_ARGV 2 art "NO_PRESSED" "" "")
  file(GLOB ui_svgs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/ui/*.svg)
  set(ui_pngs "")
  foreach(svg IN LISTS ui_svgs)
    get_filename_component(name ${svg} NAME_WE)
    set(png ${CMAKE_BINARY_DIR}/assets/ui/${name}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/ui
                       COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
                       DEPENDS ${svg}
                       COMMENT "Rasterizing assets/ui/${name}.svg"
                       VERBATIM)
    list(APPEND ui_pngs ${png})
    if(NOT art_NO_PRESSED AND NOT name MATCHES "_pressed$" AND NOT EXISTS ${PROJECT_SOURCE_DIR}/assets/ui/${name}_pressed.svg)
      set(pressed_svg ${CMAKE_BINARY_DIR}/ui_pressed_svg/${name}_pressed.svg)
      set(pressed_png ${CMAKE_BINARY_DIR}/assets/ui/${name}_pressed.png)
      add_custom_command(OUTPUT ${pressed_png}
                         COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/ui_pressed_svg
                         COMMAND ${CMAKE_COMMAND} -DIN=${svg} -DOUT=${pressed_svg}
                                 -P ${PROJECT_SOURCE_DIR}/cmake/pressed_svg.cmake
                         COMMAND ${RSVG_CONVERT} --format=png --output=${pressed_png} ${pressed_svg}
                         DEPENDS ${svg} ${PROJECT_SOURCE_DIR}/cmake/pressed_svg.cmake
                         COMMENT "Rasterizing the pressed look of assets/ui/${name}.svg"
                         VERBATIM)
      list(APPEND ui_pngs ${pressed_png})
    endif()
  endforeach()
  add_custom_target(${target} DEPENDS ${ui_pngs})
  set(${pngs_var} ${ui_pngs} PARENT_SCOPE)
endfunction()
