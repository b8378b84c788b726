// Draws the immediate-mode GUI's draw list over the 3D picture: pictures, nine-slice backgrounds and text.
#pragma once

#include "platform/backend/gl/gl_api.hpp"

#include <vector>

#include "platform/backend/gl/gl_program_cache.hpp"
#include "platform/backend/gl/gl_shader.hpp"
#include "platform/backend/gl/texture_cache.hpp"
#include "platform/gui/color.hpp"
#include "platform/gui/draw_list.hpp"

namespace tl {

class Log;
class TextAtlas;

class GuiRenderer {
public:
    /// Text without a size in its style is drawn this big, in GUI units.
    static constexpr int kDefaultFontSize = 16;

    GuiRenderer(TextureCache& textures, TextAtlas& text, Log& log);
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;
    ~GuiRenderer();

    /// The GUI's program, for the renderer to build with the others.
    GlProgramSource program();
    /// Sets up the vertex layout; false when the program did not build.
    bool init();
    /// Draws both layers in render order onto the bound framebuffer of `width` × `height` pixels.
    void render(const DrawList& list, int width, int height);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;  // premultiplied
        float coverage;    // 1: the texture's red channel is the alpha of a glyph
    };

    static bool drawsPicture(const DrawCommand& command);
    /// The share of `texture`'s pixels that reach the screen for `command` (see TextureCache::prepare).
    static float drawnScale(const DrawCommand& command, const GlTexture& texture);
    /// Lets the pictures this frame needs and does not hold yet decode side by side.
    void decodeAhead(const DrawList& list);
    void draw(const DrawCommand& command);
    void drawPicture(const DrawCommand& command);
    void drawBackground(const DrawCommand& command);
    void drawText(const DrawCommand& command);
    void drawStandIn(const Rect& rect, const Color& tint);
    void quad(const Rect& rect, const Rect& uv, const Color& color, float coverage = 0.0f);
    void bind(GLuint texture);
    void flush();

    TextureCache& textures_;
    TextAtlas& text_;
    Log& log_;
    GlShader shader_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint boundTexture_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace tl
