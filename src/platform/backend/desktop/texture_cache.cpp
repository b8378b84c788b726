// PNG loading with stb_image and upload to GL.
#include "platform/backend/desktop/texture_cache.hpp"

#include <stb_image.h>

#include <algorithm>

#include "platform/backend/desktop/mip_chain.hpp"

#include "platform/log/log.hpp"

namespace tl {

namespace {

// Names come from scene data; keep them inside the asset folder.
bool safeName(const std::string& name) {
    // An empty name would ask for a file called ".png". A leading slash makes the name an absolute
    // path, and joining that to the root with `/` would drop the root.
    if (name.empty() || name.front() == '/') return false;
    // Two dots are refused wherever they stand, so "a..b" is turned down along with "../a".
    return name.find("..") == std::string::npos && name.find('\\') == std::string::npos;
}

}  // namespace

// The white pixel is uploaded right here, so a GL context must be current before a cache is made,
// and again when it is destroyed.
TextureCache::TextureCache(std::filesystem::path assetRoot, Log& log) : root_(std::move(assetRoot)), log_(log) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = upload(pixel, 1, 1, false, true);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_.id);
    for (auto& [name, texture] : loaded_) glDeleteTextures(1, &texture.id);
}

GlTexture TextureCache::upload(const unsigned char* rgba, int width, int height, bool mipmaps, bool repeat) {
    GlTexture texture{0, width, height};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        GLint level = 1;
        // Level 0 is the picture uploaded above, so the smaller pictures count from 1.
        for (const MipLevel& mip : makeMipChain(rgba, width, height)) {
            glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         mip.rgba.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default shrinking filter expects mipmaps; without this line a texture that has only
        // level 0 would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

// Looks among the loaded textures, then the known failures, and only then on disk. The pointer
// stays good as long as the cache does: entries are not erased before the destructor, and an
// unordered_map does not move its elements when it grows.
const GlTexture* TextureCache::find(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return nullptr;

    const std::filesystem::path file = root_ / (name + ".png");
    int width = 0;
    int height = 0;
    int channels = 0;
    // A refused name takes the same path as a file that cannot be read. The final 4 makes
    // stb_image deliver RGBA whatever channels the file has, which the loop below and upload()
    // rely on.
    unsigned char* pixels =
        safeName(name) && !root_.empty() ? stbi_load(file.c_str(), &width, &height, &channels, 4) : nullptr;
    if (!pixels) {
        missing_.push_back(name);
        const std::string where = root_.empty() ? "no asset folder was found next to the program" : file.string();
        log_.warning("texture \"" + name + "\" not found (" + where + "); drawing a plain rectangle instead");
        return nullptr;
    }
    // Premultiplied, so filtering at transparent edges does not bleed the dark colour of empty pixels.
    for (long i = 0, count = static_cast<long>(width) * height; i < count; ++i) {
        unsigned char* p = pixels + i * 4;
        // Adding 127 rounds to the nearest value: colour 201 at alpha 128 gives (25728 + 127) /
        // 255 = 101, where plain division would give 100. Alpha 255 leaves a colour as it is and
        // alpha 0 makes it 0.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * p[3] + 127) / 255);
    }
    // Pictures are drawn scaled in both directions; mipmaps keep them smooth when shrunk.
    GlTexture texture = upload(pixels, width, height, true, false);
    stbi_image_free(pixels);
    return &loaded_.emplace(name, texture).first->second;
}

}  // namespace tl
