// Glyph atlases baked with stb_truetype from the DejaVu fonts, one per font and pixel size.
#pragma once

#include "platform/backend/gl/gl_api.hpp"

#include <stb_truetype.h>

#include "platform/backend/gl/mapped_file.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tl {

class Log;

/// One glyph of a baked font, in pixels relative to the pen on the baseline (y down).
struct Glyph {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float advance = 0.0f;
};

/// A font at one pixel size: metrics, glyphs and the coverage texture (one red channel).
class BakedFont {
public:
    float ascent = 0.0f;   ///< above the baseline, positive
    float descent = 0.0f;  ///< below the baseline, positive
    float lineHeight = 0.0f;
    GLuint texture = 0;

    /// The glyph of `codepoint`, or of '?' when the font was not baked with it.
    const Glyph& glyph(char32_t codepoint) const;
    /// Extra advance between two glyphs (negative pulls them together).
    float kerning(char32_t left, char32_t right) const;

private:
    friend class TextAtlas;
    const stbtt_fontinfo* info_ = nullptr;
    float scale_ = 1.0f;
    std::vector<std::pair<char32_t, Glyph>> glyphs_;  // sorted by codepoint
};

class TextAtlas {
public:
    explicit TextAtlas(Log& log);
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;
    ~TextAtlas();

    /// The font baked at `pixelSize` (em height in pixels, 4 to 256), made on
    /// first use. Null, logged once, when the font file cannot be read.
    const BakedFont* font(bool bold, int pixelSize);

private:
    struct FontFile {
        // Mapped, not read in: baking reads the outlines of a few hundred glyphs, after
        // which only the tables that text layout uses (metrics, kerning) need to stay.
        MappedFile data;
        stbtt_fontinfo info{};
        bool loaded = false;
        bool failed = false;
    };
    bool load(FontFile& file, const std::filesystem::path& path);
    std::unique_ptr<BakedFont> bake(const FontFile& file, int pixelSize);

    Log& log_;
    FontFile regular_;
    FontFile bold_;
    std::map<std::pair<bool, int>, std::unique_ptr<BakedFont>> baked_;
};

}  // namespace tl
