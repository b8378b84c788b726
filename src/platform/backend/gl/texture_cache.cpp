// PNG loading with stb_image and upload to GL, with mipmap levels only where a picture is drawn small.
#include "platform/backend/gl/texture_cache.hpp"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

#include "platform/backend/gl/mip_chain.hpp"
#include "platform/log/log.hpp"

namespace tl {

#if TIMBERLINE_SINGLE_THREAD
// Loads PNG pictures by name and keeps each as a GL texture, stored no larger than its drawn size
// has called for. find() reads just a picture's dimensions; prepare() asks needFor() whether the
// texture must be made or remade, gets pixels through take() and uploads them. decodeAhead() and
// adoptDecode() fill decoding_ with futures beforehand, and take() uses one up if its detail
// matches. decode() touches neither GL nor the cache, so it can run on other threads, while
// prepare(), the constructor and the destructor need the GL context.
constexpr bool kDecodeOnThreads = false;
#else
constexpr bool kDecodeOnThreads = true;
#endif

namespace {

// Names come from scene data; keep them inside the asset folder.
bool safeName(const std::string& name) {
    // A leading slash is refused because joining an absolute path to the root would drop the root.
    if (name.empty() || name.front() == '/') return false;
    return name.find("..") == std::string::npos && name.find('\\') == std::string::npos;
}

// Counts the levels down to 1 × 1 by the longer side, rounding down as GL does: 300 × 100 gives 9
// levels (300, 150, 75, 37, 18, 9, 4, 2, 1).
int levelCount(int width, int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path assetRoot, Log& log) : root_(std::move(assetRoot)), log_(log) {
    // One opaque white texel, repeated, so it samples as white at any coordinate.
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = upload(pixel, 1, 1, false, true);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_.id);
    // Entries that were found but never uploaded have id 0, which glDeleteTextures ignores.
    for (auto& [name, texture] : loaded_) glDeleteTextures(1, &texture.id);
}

// Expects tightly packed RGBA rows. The new texture is left bound, and the recorded width and
// height are those of the pixels given, which prepare() later replaces.
GlTexture TextureCache::upload(const unsigned char* rgba, int width, int height, bool mipmaps, bool repeat) {
    GlTexture texture{0, width, height, mipmaps};
    const int levels = mipmaps ? levelCount(width, height) : 1;
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    // Limits sampling to the levels that are filled, so the chain counts as complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // Storage for exactly these levels, made once: level by level the driver may guess a
    // shorter chain, then copy the whole texture into a new one when the rest arrives.
    const bool storage = glHasTextureStorage();
    const auto put = [storage](GLint level, int w, int h, const unsigned char* pixels) {
        if (storage) {
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        }
    };
    if (storage) glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
    put(0, width, height, rgba);
    // One level at a time, each made from the one above, so only two are ever in memory.
    MipLevel above{width, height, {}};
    for (GLint level = 1; level < levels; ++level) {
        // The first pass reads the caller's pixels directly, as `above` holds none yet. The halved
        // sizes must follow GL's rounding, or they would not match the storage.
        MipLevel next = halveMipLevel(above.rgba.empty() ? rgba : above.rgba.data(), above.width, above.height);
        put(level, next.width, next.height, next.rgba.data());
        above = std::move(next);
    }
    return texture;
}

std::filesystem::path TextureCache::pictureFile(const std::filesystem::path& root, const std::string& name) {
    // Names come from scene data; keep them inside the asset folder.
    if (root.empty() || !safeName(name)) return {};
    // The empty path returned above for a refused name makes find() record the picture as missing
    // and decode() return before setting ok.
    return root / (name + ".png");
}

// Picks the smallest step that is not below the drawn scale, so the stored picture is not
// stretched: 0.3 gives 0.375 and 0.9 gives 1, while anything under 0.125 stays at 0.125. The steps
// must be in falling order.
float TextureCache::detailFor(float drawnScale) {
    // Written as a negated test so that NaN, like zero and negative scales, gets full detail.
    if (!(drawnScale > 0.0f)) return 1.0f;
    float detail = 1.0f;
    for (float step : {0.75f, 0.5f, 0.375f, 0.25f, 0.1875f, 0.125f}) {
        if (step < drawnScale) break;
        detail = step;
    }
    return detail;
}

TextureCache::Decoded TextureCache::decode(const std::filesystem::path& file, float detail) {
    Decoded out;
    int channels = 0;
    unsigned char* pixels = file.empty() ? nullptr : stbi_load(file.c_str(), &out.width, &out.height, &channels, 4);
    if (!pixels) return out;
    // Premultiplied, so filtering at transparent edges does not bleed the dark colour of empty pixels.
    for (long i = 0, count = static_cast<long>(out.width) * out.height; i < count; ++i) {
        unsigned char* p = pixels + i * 4;
        // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 100, and at alpha 255
        // it stays 200.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * p[3] + 127) / 255);
    }
    out.detail = detail;
    out.storedWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(out.width) * detail)));
    out.storedHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(out.height) * detail)));
    // Halving is a plain 2 × 2 average, many times faster than a general resize.
    int halvings = 0;
    // A detail of 0.25 counts two halvings and 2^-2 equals it exactly, so the quick path applies;
    // 0.375 counts one, 0.5 differs, and the general resize is used. The detail must be above zero
    // for the loop to end.
    for (float d = detail; d <= 0.5f; d *= 2.0f) ++halvings;
    const bool halvesOnly = std::ldexp(1.0f, -halvings) == detail;
    if (halvesOnly && halvings > 0) {
        MipLevel level = halveMipLevel(pixels, out.width, out.height);
        for (int i = 1; i < halvings; ++i) level = halveMipLevel(level.rgba.data(), level.width, level.height);
        // The level's own size replaces the lround() result, because the upload reads rgba by
        // these dimensions and the two can round odd sides differently.
        out.storedWidth = level.width;
        out.storedHeight = level.height;
        out.rgba = std::move(level.rgba);
    } else if (out.storedWidth == out.width && out.storedHeight == out.height) {
        out.rgba.assign(pixels, pixels + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    } else {
        // Area-averaged, on premultiplied pixels, so edges blend as they would on screen.
        out.rgba.resize(static_cast<size_t>(out.storedWidth) * static_cast<size_t>(out.storedHeight) * 4);
        stbir_resize_uint8_generic(pixels, out.width, out.height, 0, out.rgba.data(), out.storedWidth,
                                   out.storedHeight, 0, 4, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                                   STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR, nullptr);
    }
    stbi_image_free(pixels);
    out.ok = true;
    return out;
}

// Waits for a pending decode if there is one, and uses it only if it was made at the detail now
// wanted. The entry is erased either way, since a future can be read only once.
TextureCache::Decoded TextureCache::take(const std::string& name, float detail) {
    if (auto it = decoding_.find(name); it != decoding_.end()) {
        Decoded decoded = it->second.decoded.get();
        // Compared before the erase, which invalidates the iterator.
        const bool usable = it->second.detail == detail;
        decoding_.erase(it);
        if (usable) return decoded;
    }
    return decode(fileOf(name), detail);
}

// Changes nothing in the cache, so decodeAhead() can ask the same question as prepare() and get
// the same answer. The detail never drops below what the texture already holds.
TextureCache::Need TextureCache::needFor(const GlTexture& texture, float drawnScale) {
    Need need{std::max(texture.detail, detailFor(drawnScale)), false, texture.regrows, false};
    // Counts only enlargements of an existing texture; once there have been kRegrowsBeforeFull, it
    // goes straight to full detail, which ends the repeated decoding. This comes before the mipmap
    // test, which divides by the final detail.
    if (texture.id != 0 && need.detail > texture.detail && ++need.regrows >= kRegrowsBeforeFull) need.detail = 1.0f;
    // Surfaces in the world are seen at every distance; pictures only when drawn well below what they hold.
    need.mipmaps = texture.mipmapped || drawnScale <= 0.0f || drawnScale / need.detail < kMipmapBelow;
    // Detail and mipmaps are only ever added, so a picture drawn at changing sizes does not flip
    // between two versions.
    need.upload = texture.id == 0 || need.detail > texture.detail || need.mipmaps != texture.mipmapped;
    return need;
}

// The entry made here has the picture's size but id 0, which later marks it as not yet uploaded.
const GlTexture* TextureCache::find(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return nullptr;
    const std::filesystem::path file = fileOf(name);
    GlTexture texture;
    int channels = 0;
    if (file.empty() || !stbi_info(file.c_str(), &texture.width, &texture.height, &channels)) {
        // Remembered so that later calls skip both the disk and the warning.
        missing_.push_back(name);
        const std::string where = root_.empty() ? "no asset folder was found next to the program"
                                                : (root_ / (name + ".png")).string();
        log_.warning("texture \"" + name + "\" not found (" + where + "); drawing a plain rectangle instead");
        return nullptr;
    }
    return &loaded_.emplace(name, texture).first->second;
}

const GlTexture* TextureCache::prepare(const std::string& name, float drawnScale) {
    if (!find(name)) return nullptr;
    GlTexture& texture = loaded_.find(name)->second;
    const Need need = needFor(texture, drawnScale);
    if (!need.upload) return &texture;
    // First use, drawn larger or smaller than before: made again from the file.
    const Decoded decoded = take(name, need.detail);
    if (!decoded.ok) {
        if (texture.id == 0) {
            log_.once("texture-unreadable-" + name, LogLevel::warning,
                      "texture \"" + name + "\" cannot be decoded; drawing a plain rectangle instead");
            return nullptr;
        }
        // A failed remake keeps the texture already in use, which is why the old one is deleted
        // only after the decode has succeeded.
        return &texture;
    }
    if (texture.id != 0) glDeleteTextures(1, &texture.id);
    texture = upload(decoded.rgba.data(), decoded.storedWidth, decoded.storedHeight, need.mipmaps, false);
    // Callers see the size of the picture in the file, not the reduced size in GL. These fields
    // and the regrow count must be set after upload(), which returns a fresh record.
    texture.width = decoded.width;
    texture.height = decoded.height;
    texture.detail = decoded.detail;
    texture.regrows = need.regrows;
    uploads_.push_back({name, decoded.detail});
    return &texture;
}

// The first decode for a name wins and a second is dropped. `detail` must be the one the pixels
// were made at, since take() trusts it for the match.
void TextureCache::adoptDecode(const std::string& name, float detail, std::future<Decoded> decoded) {
    if (!decoding_.count(name)) decoding_.emplace(name, Pending{detail, std::move(decoded)});
}

// Destroying a future from std::async waits for its thread, so this can block until running
// decodes finish.
void TextureCache::dropPendingDecodes() { decoding_.clear(); }

// Leaves the list empty, so each upload is handed out once.
std::vector<PictureUse> TextureCache::takeUploads() { return std::exchange(uploads_, {}); }

// Must run on the thread that owns the cache, as find() may add entries and log.
void TextureCache::decodeAhead(const std::vector<std::pair<std::string, float>>& draws) {
    std::vector<std::pair<std::string, float>> wanted;
    for (const auto& draw : draws) {
        const std::string& name = draw.first;
        const float drawnScale = draw.second;
        if (decoding_.count(name) || !find(name)) continue;
        const Need need = needFor(loaded_.find(name)->second, drawnScale);
        // A name drawn several times is decoded once, at the detail its first listed draw needs.
        const bool listed = std::any_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == name; });
        if (need.upload && !listed) wanted.emplace_back(name, need.detail);
    }
    // One picture gains nothing from a thread of its own; a build without threads decodes as it draws.
    if (wanted.size() < 2 || !kDecodeOnThreads) return;
    for (const auto& [name, detail] : wanted) {
        // Adopted decodes count towards the limit too; pictures left over are decoded when
        // prepare() reaches them.
        if (decoding_.size() >= kMaxDecodesAhead) break;
        // The path is worked out here and copied into the task, so the worker does not read the
        // cache.
        decoding_.emplace(name, Pending{detail, std::async(std::launch::async, &TextureCache::decode, fileOf(name), detail)});
    }
}

}  // namespace tl
