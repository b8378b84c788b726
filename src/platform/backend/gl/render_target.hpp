// An offscreen colour (and optional depth) target that cameras and image effects draw into.
#pragma once

#include "platform/backend/gl/gl_api.hpp"

namespace tl {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    /// (Re)makes the target when the size changed; returns false when GL refuses it.
    bool ensure(int width, int height, bool withDepth);
    void bind() const;

    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool withDepth_ = false;
};

/// A triangle that covers the screen, for full-screen passes (sky, effects, copies).
class FullscreenTriangle {
public:
    FullscreenTriangle() = default;
    FullscreenTriangle(const FullscreenTriangle&) = delete;
    FullscreenTriangle& operator=(const FullscreenTriangle&) = delete;
    ~FullscreenTriangle();
    void draw();

private:
    GLuint vao_ = 0;
};

/// Vertex stage for full-screen passes: `ndc` in -1..1 and `uv` in 0..1.
extern const char* const kFullscreenVertexSource;

}  // namespace tl
