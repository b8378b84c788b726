// GUI quads batched per texture and drawn in one orthographic pass, premultiplied alpha.
#include "platform/backend/gl/gui_renderer.hpp"
#include <string>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/backend/gl/text_atlas.hpp"
#include "platform/backend/gl/text_layout.hpp"
#include "platform/backend/gl/texture_cache.hpp"
#include "platform/gui/texture_fit.hpp"

namespace tl {

namespace {

// Turns a frame's GUI draw list into textured quads over the finished picture. The program from
// program() has to be built before init(), and init() has to succeed before render(). render()
// sets the 2D state, announces the frame's pictures to the texture cache, then turns each command
// into quads that gather in vertices_. A change of texture, or the end of the list, sends the
// gathered quads out as one draw call, so quads land in list order and runs sharing a texture
// share a call. Colours are premultiplied by alpha throughout.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float coverage;
uniform vec2 screenSize;
// The picture's place and the text flag share a vec3: the sky passes a vec4 and a vec3 as well,
// and with the same varyings a software rasterizer builds one triangle set-up for both programs.
out vec4 vColor;
out vec3 vUvCoverage;
void main() {
    vUvCoverage = vec3(uv, coverage);
    vColor = color;
    gl_Position = vec4(position.x / screenSize.x * 2.0 - 1.0, 1.0 - position.y / screenSize.y * 2.0, 0.0, 1.0);
}
)";

// Glyph textures carry coverage in red. Spreading it over all four channels and multiplying by the
// premultiplied colour gives a premultiplied result: coverage 0.5 on opaque white yields 0.5 in
// colour and alpha alike.
constexpr const char* kFragment = R"(
in vec4 vColor;
in vec3 vUvCoverage;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(picture, vUvCoverage.xy);
    if (vUvCoverage.z > 0.5) texel = vec4(texel.r);
    fragColor = texel * vColor;
}
)";

// What a picture that cannot be found looks like: a quiet grey-blue panel.
constexpr Color kStandIn{0.42f, 0.47f, 0.52f, 0.85f};

}  // namespace

GuiRenderer::GuiRenderer(TextureCache& textures, TextAtlas& text, Log& log)
    : textures_(textures), text_(text), log_(log) {}

GuiRenderer::~GuiRenderer() {
    // The names are still zero when init() never ran or returned early.
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Hands out the address of shader_, so this object must not go away before the program is built.
GlProgramSource GuiRenderer::program() { return {&shader_, "gui", kVertex, kFragment}; }

bool GuiRenderer::init() {
    if (!shader_.valid()) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute pointers are set, as each pointer records the buffer
    // bound at that moment. flush() refills this same buffer, so the layout set here stays good.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, coverage)));
    glBindVertexArray(0);
    return true;
}

void GuiRenderer::render(const DrawList& list, int width, int height) {
    // Returns before any state is touched, so an empty list leaves GL as it was.
    if (!shader_.valid() || list.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is one because quad() has already multiplied the colour by alpha;
    // GL_SRC_ALPHA would apply it twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    shader_.set("screenSize", Vec2(static_cast<float>(width), static_cast<float>(height)));
    shader_.set("picture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Other passes bind textures between frames, so last frame's binding cannot be relied on.
    boundTexture_ = 0;
    vertices_.clear();
    // Runs before the first quad, so the cache hears of the whole frame's pictures at once instead
    // of one by one as draw() reaches them.
    decodeAhead(list);
    // With no depth test, later quads cover earlier ones, so the screen layer ends up over the gui
    // layer.
    for (const auto* layer : {&list.gui, &list.screen}) {
        for (const DrawCommand& command : *layer) draw(command);
    }
    // No change of texture follows the last batch, so it has to be sent here.
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

bool GuiRenderer::drawsPicture(const DrawCommand& command) {
    // Pictures, and the backgrounds of boxes, labels and buttons.
    return command.texture != nullptr;
}

float GuiRenderer::drawnScale(const DrawCommand& command, const GlTexture& texture) {
    const float width = static_cast<float>(texture.width);
    const float height = static_cast<float>(texture.height);
    if (command.kind == DrawKind::texture || command.kind == DrawKind::screenTexture) {
        // The share of the picture's pixels that reach the screen, along the axis that shrinks most.
        const TextureFit fit = fitTexture(command.rect, texture.width, texture.height, command.scaleMode);
        // Dividing by the uv share counts only the pixels shown: a picture 512 wide drawn whole
        // across 128 gives 0.25, but 0.5 when only half its width is shown.
        return std::min(fit.rect.width / (fit.uv.width * width), fit.rect.height / (fit.uv.height * height));
    }
    // A background's middle stretches with the rect; its borders keep the scale the scene sized them at.
    float scale = std::min(command.rect.width / width, command.rect.height / height);
    const Borders& b = command.border;
    if (b.left != 0 || b.right != 0 || b.top != 0 || b.bottom != 0) {
        // The size the scene recorded wins when it is positive; otherwise the file's own size
        // stands in.
        const float sizeX = command.texture->width > 0 ? static_cast<float>(command.texture->width) : width;
        const float sizeY = command.texture->height > 0 ? static_cast<float>(command.texture->height) : height;
        // A file 128 wide that the scene sized at 64, at command scale 1, draws its borders at
        // 0.5. Even if the rect stretches the middle to 2, the smaller 0.5 is returned.
        scale = std::min({scale, command.scale.x * sizeX / width, command.scale.y * sizeY / height});
    }
    return scale;
}

void GuiRenderer::decodeAhead(const DrawList& list) {
    std::vector<std::pair<std::string, float>> draws;
    for (const auto* layer : {&list.gui, &list.screen}) {
        for (const DrawCommand& command : *layer) {
            if (!drawsPicture(command)) continue;
            if (const GlTexture* texture = textures_.find(command.texture->name)) {
                // Uses the same drawnScale() as the drawing code, so the scale announced here
                // matches the one prepare() is asked for later.
                draws.emplace_back(command.texture->name, drawnScale(command, *texture));
            }
        }
    }
    textures_.decodeAhead(draws);
}

void GuiRenderer::draw(const DrawCommand& command) {
    switch (command.kind) {
        case DrawKind::texture:
        case DrawKind::screenTexture: drawPicture(command); break;
        case DrawKind::box:
        case DrawKind::label:
        case DrawKind::button:
            // The background goes first so that the text lands on top of it.
            drawBackground(command);
            drawText(command);
            break;
    }
}

void GuiRenderer::drawPicture(const DrawCommand& command) {
    if (!command.texture) return;
    const GlTexture* texture = textures_.find(command.texture->name);
    if (!texture) {
        drawStandIn(command.rect, command.color);
        return;
    }
    // The size from find() is needed before prepare(), since the scale prepare() is given depends
    // on it.
    const TextureFit fit = fitTexture(command.rect, texture->width, texture->height, command.scaleMode);
    texture = textures_.prepare(command.texture->name, drawnScale(command, *texture));
    if (!texture) {
        drawStandIn(command.rect, command.color);
        return;
    }
    bind(texture->id);
    quad(fit.rect, fit.uv, command.color);
}

void GuiRenderer::drawBackground(const DrawCommand& command) {
    if (!command.texture) return;
    const GlTexture* texture = textures_.find(command.texture->name);
    if (!texture) {
        drawStandIn(command.rect, command.color);
        return;
    }
    const Borders& b = command.border;
    // prepare() may return null even after find() succeeded, so its result is checked again before
    // use.
    texture = textures_.prepare(command.texture->name, drawnScale(command, *texture));
    if (!texture) {
        drawStandIn(command.rect, command.color);
        return;
    }
    bind(texture->id);
    // Without borders there is nothing to keep unstretched, so one fitted quad does.
    if (b.left == 0 && b.right == 0 && b.top == 0 && b.bottom == 0) {
        const TextureFit fit = fitTexture(command.rect, texture->width, texture->height, command.scaleMode);
        quad(fit.rect, fit.uv, command.color);
        return;
    }
    // Borders count in the pixels of the texture as the scene sized it; the file may be finer.
    const float sizeX = static_cast<float>(command.texture->width > 0 ? command.texture->width : texture->width);
    const float sizeY = static_cast<float>(command.texture->height > 0 ? command.texture->height : texture->height);
    float left = static_cast<float>(b.left) * command.scale.x;
    float right = static_cast<float>(b.right) * command.scale.x;
    float top = static_cast<float>(b.top) * command.scale.y;
    float bottom = static_cast<float>(b.bottom) * command.scale.y;
    // A rect narrower than its borders shrinks them evenly instead of folding over.
    const Rect& r = command.rect;
    // A rect 30 wide with borders of 20 and 40 gets k = 0.5, so they become 10 and 20 and the
    // middle column is left with no width. The second test rules out dividing by zero.
    if (left + right > r.width && left + right > 0.0f) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0.0f) {
        const float k = r.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Four cuts on each axis make a 3 × 3 grid: corners keep their size, edges stretch along one
    // axis and the centre along both.
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + top, r.yMax() - bottom, r.yMax()};
    // Texture cuts use the unscaled borders: 16 of 64 pixels cuts at 0.25 whatever the scale.
    // Borders shrunk to fit therefore still show their whole strip, only smaller.
    const float us[4] = {0.0f, static_cast<float>(b.left) / sizeX, 1.0f - static_cast<float>(b.right) / sizeX, 1.0f};
    const float vs[4] = {0.0f, static_cast<float>(b.top) / sizeY, 1.0f - static_cast<float>(b.bottom) / sizeY, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Skips the cells of absent borders and a middle squeezed to nothing.
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            quad(cell, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, command.color);
        }
    }
}

void GuiRenderer::drawText(const DrawCommand& command) {
    if (command.text.empty() || command.textColor.a <= 0.0f) return;
    const int units = command.fontSize > 0 ? command.fontSize : kDefaultFontSize;
    // Fonts are asked for at their size on screen, not stretched: size 16 at a vertical scale of
    // 1.5 takes the 24 pixel font. Text that rounds to less than one pixel is not drawn.
    const int pixels = static_cast<int>(std::lround(static_cast<float>(units) * command.scale.y));
    if (pixels < 1) return;
    // Buttons speak in bold, as labels on a control are read at a glance.
    const BakedFont* font = text_.font(command.kind == DrawKind::button, pixels);
    if (!font) return;
    bind(font->texture);
    for (const PlacedGlyph& g : layoutText(*font, command.text, command.rect, command.alignment, command.wordWrap)) {
        // The coverage of 1 makes the shader read the texture as glyph coverage instead of as a
        // picture.
        quad(g.rect, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, command.textColor, 1.0f);
    }
}

void GuiRenderer::drawStandIn(const Rect& rect, const Color& tint) {
    bind(textures_.white().id);
    quad(rect, {0.0f, 0.0f, 1.0f, 1.0f}, kStandIn * tint);
}

void GuiRenderer::quad(const Rect& rect, const Rect& uv, const Color& color, float coverage) {
    // Premultiplies here, to match the blend function: (1, 0.5, 0) at alpha 0.5 becomes (0.5,
    // 0.25, 0, 0.5). Only alpha is clamped.
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const float r = color.r * a;
    const float g = color.g * a;
    const float b = color.b * a;
    const Vertex corners[4] = {
        {rect.x, rect.y, uv.x, uv.y, r, g, b, a, coverage},
        {rect.xMax(), rect.y, uv.xMax(), uv.y, r, g, b, a, coverage},
        {rect.xMax(), rect.yMax(), uv.xMax(), uv.yMax(), r, g, b, a, coverage},
        {rect.x, rect.yMax(), uv.x, uv.yMax(), r, g, b, a, coverage},
    };
    // Two triangles share the diagonal from the top left to the bottom right corner.
    for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[index]);
}

void GuiRenderer::bind(GLuint texture) {
    if (texture == boundTexture_) return;
    // Must come before the new binding: the quads waiting in vertices_ belong to the old texture
    // and would otherwise be drawn with the new one.
    flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
}

void GuiRenderer::flush() {
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Giving the buffer fresh storage for each batch lets the driver keep the old data for draws
    // still in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Emptied so that no quad is drawn twice; the vector keeps its capacity for the next batch.
    vertices_.clear();
}

}  // namespace tl
