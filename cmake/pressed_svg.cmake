# Writes the pressed look of a UI picture: cmake -DIN=<name>.svg -DOUT=<name>_pressed.svg -P pressed_svg.cmake
# The whole picture is wrapped in one group that sits 2 units lower and goes through a filter: colours
# darkened to 80 %, and a soft shadow along the inside of the top edge, as if the face were pushed in.
# Transparent pixels stay transparent, so the outline of the button is unchanged.
file(READ ${IN} svg)
set(defs [=[<defs><filter id="pressed-look" x="-5%" y="-5%" width="110%" height="110%" color-interpolation-filters="sRGB">
<feColorMatrix in="SourceGraphic" type="matrix" values="0.8 0 0 0 0  0 0.8 0 0 0  0 0 0.8 0 0  0 0 0 1 0" result="dark"/>
<feOffset in="SourceAlpha" dx="0" dy="4" result="lowered"/>
<feComposite in="SourceAlpha" in2="lowered" operator="out" result="rim"/>
<feGaussianBlur in="rim" stdDeviation="2" result="soft"/>
<feComposite in="soft" in2="SourceAlpha" operator="in" result="inside"/>
<feColorMatrix in="inside" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0.55 0" result="shadow"/>
<feMerge><feMergeNode in="dark"/><feMergeNode in="shadow"/></feMerge>
</filter></defs><g filter="url(#pressed-look)"><g transform="translate(0 2)">]=])
string(REGEX MATCH "<svg[^>]*>" head "${svg}")
if(NOT head)
  message(FATAL_ERROR "${IN}: no <svg> element")
endif()
string(FIND "${svg}" "${head}" at)
string(LENGTH "${head}" head_length)
math(EXPR body_at "${at} + ${head_length}")
string(SUBSTRING "${svg}" 0 ${body_at} before)
string(SUBSTRING "${svg}" ${body_at} -1 body)
string(FIND "${body}" "</svg>" end REVERSE)
if(end LESS 0)
  message(FATAL_ERROR "${IN}: no </svg>")
endif()
string(SUBSTRING "${body}" 0 ${end} inner)
file(WRITE ${OUT} "${before}\n${defs}${inner}</g></g>\n</svg>\n")
