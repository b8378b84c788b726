// GL textures of the GUI's and materials' pictures, loaded by name from the asset folder on first use.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace tl {

class Log;

struct GlTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

/// Texture "ui/button" is the file `<asset root>/ui/button.png`, kept with
/// premultiplied alpha (draw with blend ONE, ONE_MINUS_SRC_ALPHA). A name with no
/// file is logged once and answers null, so callers draw a stand-in.
class TextureCache {
public:
    TextureCache(std::filesystem::path assetRoot, Log& log);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    const GlTexture* find(const std::string& name);
    /// A 1×1 white texture: untextured quads sample it, so one shader serves both.
    const GlTexture& white() const { return white_; }

    /// Uploads RGBA8 pixels, rows top first, with mipmaps when `mipmaps`.
    static GlTexture upload(const unsigned char* rgba, int width, int height, bool mipmaps, bool repeat);

private:
    std::filesystem::path root_;
    Log& log_;
    GlTexture white_;
    std::unordered_map<std::string, GlTexture> loaded_;
    std::vector<std::string> missing_;
};

}  // namespace tl
