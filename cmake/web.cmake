# The browser build: the same engine and game modules compiled to WebAssembly by emscripten,
# with the web backend (WebGL2, html5 input, OpenAL, saves in IndexedDB). Configured by
# scripts/web-build into build-web/; the native build never reads this file.
#
# The header-only libraries come from the system's packages. Their folders are linked one by
# one into build-web/, because /usr/include as a whole would put the host's C library before
# the browser's.
set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder glm nlohmann fmt CLI toml++)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "web build: /usr/include/${folder} is missing; run scripts/setup --web")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()

add_library(web_system_headers INTERFACE)
# Coroutines first: the shim stands in for the missing <coroutine>.
target_include_directories(web_system_headers SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web ${web_headers}
                                                               /usr/include/stb)
target_compile_definitions(web_system_headers INTERFACE FMT_HEADER_ONLY=1)
target_compile_options(web_system_headers INTERFACE -Wno-deprecated-experimental-coroutine)
foreach(alias fmt::fmt glm::glm nlohmann_json::nlohmann_json)
  add_library(${alias} ALIAS web_system_headers)
endforeach()
# The settings file's parser, built into the program from its headers.
add_library(web_toml INTERFACE)
target_link_libraries(web_toml INTERFACE web_system_headers)
target_compile_definitions(web_toml INTERFACE TOML_HEADER_ONLY=1)
add_library(toml::toml ALIAS web_toml)
# One thread: the browser's main thread runs the game and commits its saves.
add_library(web_no_threads INTERFACE)
target_compile_definitions(web_no_threads INTERFACE TIMBERLINE_SINGLE_THREAD=1)
add_library(Threads::Threads ALIAS web_no_threads)

# wasm SIMD, and emscripten's translation of SSE2 so the ray casts keep their fast paths.
add_compile_options(-msimd128 -msse2)
add_compile_definitions(GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL TIMBERLINE_VERSION="${PROJECT_VERSION}")

add_compile_options(-Wall -Wextra)
include(cmake/modules.cmake)
include(cmake/engine_modules.cmake)
# A browser starts no programs: its link opener (and the default one) is the web backend's.
get_target_property(posix_sources tl_posix SOURCES)
list(FILTER posix_sources EXCLUDE REGEX "/spawn_link_opener\\.cpp$")
set_property(TARGET tl_posix PROPERTY SOURCES ${posix_sources})

# The program: the web backend, the GL renderer it shares with the desktop, OpenAL sound, and
# the browser test's ray-cast figure.
file(GLOB web_gl_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/backend/gl/*.cpp)
list(FILTER web_gl_sources EXCLUDE REGEX "/screenshot\\.cpp$")
file(GLOB web_backend_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/backend/web/*.cpp
                                                ${PROJECT_SOURCE_DIR}/src/platform/backend/openal/*.cpp)
add_executable(timberline ${PROJECT_SOURCE_DIR}/src/app/web_main.cpp ${PROJECT_SOURCE_DIR}/bench/web_ray_figure.cpp
                          ${web_gl_sources} ${web_backend_sources})
target_include_directories(timberline PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
target_link_libraries(timberline PRIVATE tl_app)

# UI art rasterized as for the desktop, packed with the fonts into the data file the page loads.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/ui_art.cmake)
# Without the made held looks: they would double the pictures' share of the page's download
# (4.5 MB against its 4 MB), and a held button draws as it is.
timberline_ui_art(web_ui_art ui_pngs NO_PRESSED)
add_dependencies(timberline web_ui_art)

set(web_page ${PROJECT_SOURCE_DIR}/src/platform/backend/web/page)
set(fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${fonts}/${font})
    message(FATAL_ERROR "web build: ${fonts}/${font} is missing; run scripts/setup --web")
  endif()
endforeach()
string(JOIN "," web_exports _main _timberline_scene _timberline_frames _timberline_pref _timberline_report _timberline_ask_picture
       _timberline_picture_colours _timberline_busy_ms _timberline_ray_figure
       _timberline_scene_scale _timberline_fix_scene_scale)
target_link_options(timberline PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=${web_exports} -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,addRunDependency,removeRunDependency
  -lopenal -lidbfs.js
  --pre-js ${web_page}/saves.js
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET timberline APPEND PROPERTY LINK_DEPENDS ${web_page}/saves.js ${ui_pngs})

# The page beside the program.
foreach(file index.html page.css page.js manifest.json)
  configure_file(${web_page}/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()

# The ray-cast figure with and without the vector paths, run by Node beside the browser test.
get_target_property(physics_sources tl_physics SOURCES)
add_library(tl_physics_scalar STATIC ${physics_sources})
target_include_directories(tl_physics_scalar PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tl_physics_scalar PUBLIC tl_engine)
target_compile_definitions(tl_physics_scalar PUBLIC TIMBERLINE_SCALAR_PHYSICS)
foreach(flavour simd scalar)
  set(physics tl_physics)
  if(flavour STREQUAL "scalar")
    set(physics tl_physics_scalar)
  endif()
  add_executable(ray_figure_${flavour} ${PROJECT_SOURCE_DIR}/bench/web_ray_figure_main.cpp
                                       ${PROJECT_SOURCE_DIR}/bench/web_ray_figure.cpp)
  target_include_directories(ray_figure_${flavour} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(ray_figure_${flavour} PRIVATE ${physics})
  target_link_options(ray_figure_${flavour} PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
endforeach()
