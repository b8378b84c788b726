// Framebuffer objects for offscreen drawing and the full-screen triangle.
#include "platform/backend/gl/render_target.hpp"

namespace tl {

// Keeps an offscreen framebuffer matched to the size its caller asks for, and supplies the
// triangle that full-screen passes draw. ensure() has to succeed before bind(), because a refusal
// leaves framebuffer 0 and a 0 by 0 viewport behind. FullscreenTriangle::draw() sends three
// vertices without attributes, so the vertex source works their places out: ids 0, 1 and 2 land at
// ndc (-1,-1), (3,-1) and (-1,3), which covers the whole screen.
const char* const kFullscreenVertexSource = R"(
out vec2 uv;
out vec2 ndc;
void main() {
    // Three vertices from gl_VertexID span the screen; no buffers are needed.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = p;
    ndc = p * 2.0 - 1.0;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

RenderTarget::~RenderTarget() { release(); }

// Zeroing the names lets this run twice without harm and makes ensure() build again after a
// failure.
void RenderTarget::release() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteTextures(1, &color_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    depth_ = color_ = framebuffer_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::ensure(int width, int height, bool withDepth) {
    if (framebuffer_ && width == width_ && height == height_ && withDepth == withDepth_) return true;
    release();
    width_ = width;
    height_ = height;
    withDepth_ = withDepth;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The null pointer only reserves storage, so the first pass has to clear or cover every pixel.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps; without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A rebuild ends with the default framebuffer bound, while the early return above changes no
    // binding; callers need bind() either way.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) release();
    return complete;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

FullscreenTriangle::~FullscreenTriangle() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void FullscreenTriangle::draw() {
    // Core profile draws need a bound vertex array even without attributes.
    if (!vao_) glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace tl
