# The engine and game modules, bottom up; shared by the native build and the web build (cmake/web.cmake).
# Engine layer, bottom up. Each module is its own library so a module can be
# built and tested on its own.
# POSIX files and programs behind the save store and the link opener, shared by the headless and
# desktop backends; it also provides the default store and opener the engine starts with.
timberline_module(tl_posix    DIRS platform/backend/posix DEPS Threads::Threads)
timberline_module(tl_base     DIRS platform/math platform/log platform/input platform/time platform/random platform/app platform/state
                              DEPS fmt::fmt glm::glm tl_posix)
timberline_module(tl_prefs    DIRS platform/prefs   DEPS tl_base nlohmann_json::nlohmann_json)
timberline_module(tl_gui      DIRS platform/gui     DEPS tl_base)
timberline_module(tl_engine   DIRS platform/scene   DEPS tl_base tl_prefs tl_gui)
timberline_module(tl_physics  DIRS platform/physics DEPS tl_engine)
timberline_module(tl_animation DIRS platform/animation DEPS tl_engine)
timberline_module(tl_audio    DIRS platform/audio   DEPS tl_engine)
timberline_module(tl_render   DIRS platform/render  DEPS tl_engine)
# toml::toml is the packaged library natively and its header-only form in the browser.
timberline_module(tl_settings DIRS platform/settings DEPS tl_engine toml::toml)
timberline_module(tl_ads      DIRS platform/ads     DEPS tl_engine)
timberline_module(tl_headless DIRS platform/backend/headless DEPS tl_engine tl_audio tl_render tl_posix)

# Game code, bottom up.
timberline_module(tl_core     DIRS core     DEPS tl_engine tl_settings)
timberline_module(tl_level    DIRS level    DEPS tl_core tl_rig tl_audio tl_render tl_assets)
timberline_module(tl_rig      DIRS rig      DEPS tl_core tl_physics tl_animation tl_audio tl_render)
timberline_module(tl_animals  DIRS animals  DEPS tl_core tl_rig tl_physics tl_animation tl_audio)
timberline_module(tl_frontend DIRS frontend DEPS tl_core tl_rig tl_audio tl_animation)
timberline_module(tl_assets   DIRS assets   DEPS tl_engine tl_audio tl_animation tl_render tl_physics tl_rig)
timberline_module(tl_scenes   DIRS scenes   DEPS tl_core tl_level tl_rig tl_animals tl_frontend tl_assets tl_ads)

# The driver: CLI, backend choice, headless script runner.
timberline_module(tl_app      DIRS app      DEPS tl_scenes tl_headless nlohmann_json::nlohmann_json EXCLUDE main.cpp web_main.cpp)
