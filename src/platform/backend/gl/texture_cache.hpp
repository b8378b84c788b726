// GL textures of the GUI's and materials' pictures, loaded by name from the asset folder on first use.
#pragma once

#include "platform/backend/gl/gl_api.hpp"

#include <filesystem>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/first_frame_pictures.hpp"

namespace tl {

class Log;

/// A picture's texture. `width` × `height` is the file's size, which layout
/// goes by; the texture itself may hold fewer pixels (see TextureCache).
struct GlTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    bool mipmapped = false;
    float detail = 0.0f;  // share of the file's resolution uploaded; 0 before the first upload
    int regrows = 0;      // uploads made again at a finer detail
};

/// Texture "ui/button" is the file `<asset root>/ui/button.png`, kept with
/// premultiplied alpha (draw with blend ONE, ONE_MINUS_SRC_ALPHA). A name with no
/// file is logged once and answers null, so callers draw a stand-in.
/// GUI art is drawn smaller than its file (it is made for large screens), so
/// a picture is uploaded at the detail its draws need, in steps (see
/// detailFor), and made again from its file when it is later drawn larger.
/// It gets mipmap levels (a third more memory) only when drawn at less than
/// half the detail it holds; bilinear filtering serves it until then.
class TextureCache {
public:
    /// Drawn at this share of its stored size or less, a picture needs mipmap levels.
    static constexpr float kMipmapBelow = 0.5f;
    /// After this many uploads at a finer detail a picture goes to full detail,
    /// so a picture that grows on screen is not decoded again at every step.
    static constexpr int kRegrowsBeforeFull = 2;

    /// The share of a picture's resolution worth keeping for a draw at
    /// `drawnScale` of its size: the smallest of 1, 3/4, 1/2, 3/8, 1/4, 3/16
    /// and 1/8 that is at least `drawnScale` (1 for 0 or less: 3D surfaces).
    static float detailFor(float drawnScale);

    TextureCache(std::filesystem::path assetRoot, Log& log);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// The picture called `name`, or null when there is none. The first call
    /// reads only the file's header, for the size; `id` stays 0 until `prepare`.
    const GlTexture* find(const std::string& name);
    /// The picture ready to draw at `drawnScale` of its size (the smaller of
    /// both axes; 0 for a surface in the 3D world, seen at any distance):
    /// uploaded on first use, given mipmap levels when drawn at less than
    /// kMipmapBelow. The id can change then. Null when there is no such picture.
    const GlTexture* prepare(const std::string& name, float drawnScale);
    /// Starts decoding, on worker threads, the pictures of `draws` (name and
    /// drawn scale, as `prepare` takes them) that `prepare` would have to load,
    /// so a screen of new pictures is decoded side by side; `prepare` then only
    /// waits for its own and uploads it.
    void decodeAhead(const std::vector<std::pair<std::string, float>>& draws);
    /// A 1×1 white texture: untextured quads sample it, so one shader serves both.
    const GlTexture& white() const { return white_; }

    /// Uploads RGBA8 pixels, rows top first, with a full chain of mipmap levels when `mipmaps`.
    static GlTexture upload(const unsigned char* rgba, int width, int height, bool mipmaps, bool repeat);

    /// At most this many decodes run ahead at once.
    static constexpr size_t kMaxDecodesAhead = 8;

    /// A picture read from its file, premultiplied and scaled to the detail asked for.
    struct Decoded {
        bool ok = false;
        int width = 0;  // the file's
        int height = 0;
        int storedWidth = 0;
        int storedHeight = 0;
        float detail = 0.0f;
        std::vector<unsigned char> rgba;
    };
    /// CPU work only, so it may run on any thread, before any cache exists.
    static Decoded decode(const std::filesystem::path& file, float detail);
    /// The file of picture `name` under `root`; empty for a name that would leave it.
    static std::filesystem::path pictureFile(const std::filesystem::path& root, const std::string& name);
    /// Takes over a decode started elsewhere (while the window opened), for `prepare` to use.
    void adoptDecode(const std::string& name, float detail, std::future<Decoded> decoded);
    /// Waits for and drops decodes nobody took, so pictures guessed wrongly do not stay in memory.
    void dropPendingDecodes();
    /// The pictures uploaded since the last call, with the detail each was uploaded at.
    std::vector<PictureUse> takeUploads();

private:
    /// What a draw at `drawnScale` needs of a picture that now holds `texture`.
    struct Need {
        float detail;
        bool mipmaps;
        int regrows;
        bool upload;  // false: what it holds will do
    };
    static Need needFor(const GlTexture& texture, float drawnScale);
    std::filesystem::path fileOf(const std::string& name) const { return pictureFile(root_, name); }
    /// The decode started ahead for `name` at `detail`, else one made now.
    Decoded take(const std::string& name, float detail);

    std::filesystem::path root_;
    Log& log_;
    GlTexture white_;
    std::unordered_map<std::string, GlTexture> loaded_;
    std::vector<std::string> missing_;
    struct Pending {
        float detail;
        std::future<Decoded> decoded;
    };
    std::unordered_map<std::string, Pending> decoding_;
    std::vector<PictureUse> uploads_;
};

}  // namespace tl
