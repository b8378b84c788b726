// The GL the renderer draws with: OpenGL 3.3 core through libepoxy on the desktop, WebGL2
// (OpenGL ES 3.0) in the browser. The few calls and features they do not share are asked here.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace tl {

/// The first line of every shader: the GLSL each GL compiles, with the precision ES asks for.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kGlslVersionLine = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslVersionLine = "#version 330 core\n";
#endif

/// A browser keeps compiled shaders between visits itself and hands out no program binaries.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kGlInBrowser = true;
#else
inline constexpr bool kGlInBrowser = false;
#endif

/// Whether the driver hands out compiled programs to keep between runs (never in a browser).
inline bool glHasProgramBinaries() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary");
#endif
}

/// Whether textures can be allocated immutable, all levels at once (core in ES 3.0).
inline bool glHasTextureStorage() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
}

/// The depth range, in the call each GL has (ES has only the float form).
inline void glSetDepthRange(float nearest, float farthest) {
#if defined(__EMSCRIPTEN__)
    glDepthRangef(nearest, farthest);
#else
    glDepthRange(nearest, farthest);
#endif
}

/// Lets the driver compile shaders on threads of its own, where it can.
inline void glAllowParallelShaderCompiles() {
#if !defined(__EMSCRIPTEN__)
    if (epoxy_has_gl_extension("GL_KHR_parallel_shader_compile")) glMaxShaderCompilerThreadsKHR(0xFFFFFFFFu);
#endif
}

}  // namespace tl
