// Font loading and glyph packing into GL textures.
#include "platform/backend/gl/text_atlas.hpp"

#include <algorithm>

#include "platform/backend/gl/asset_paths.hpp"
#include "platform/log/log.hpp"

namespace tl {

namespace {

// ASCII, Latin-1 and the punctuation that game text uses (dashes, quotes, bullet, ellipsis).
struct CodeRange {
    char32_t first;
    int count;
};
// The arrows (U+2190 to U+2199) point captions at where a sound came from.
constexpr CodeRange kRanges[] = {{32, 95}, {160, 96}, {0x2013, 2}, {0x2018, 7}, {0x2022, 1}, {0x2026, 1}, {0x2190, 10}};

}  // namespace

// A binary search, so glyphs_ must be sorted by codepoint, as bake() leaves it.
const Glyph& BakedFont::glyph(char32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const auto& entry, char32_t c) { return entry.first < c; });
    if (it != glyphs_.end() && it->first == codepoint) return it->second;
    // The retry happens at most once: when '?' itself is absent the test fails and the shared
    // empty glyph is returned, with no area and no advance.
    if (codepoint != U'?') return glyph(U'?');
    static const Glyph none{};
    return none;
}

// stb_truetype gives kerning in unscaled font units, so it is multiplied by the same scale as the
// metrics. info_ points into the atlas's FontFile, so a BakedFont must not outlive its TextAtlas.
float BakedFont::kerning(char32_t left, char32_t right) const {
    if (!info_) return 0.0f;
    return scale_ * static_cast<float>(
                        stbtt_GetCodepointKernAdvance(info_, static_cast<int>(left), static_cast<int>(right)));
}

TextAtlas::TextAtlas(Log& log) : log_(log) {}

// Needs the GL context that made the textures to be current.
TextAtlas::~TextAtlas() {
    for (auto& [key, font] : baked_) glDeleteTextures(1, &font->texture);
}

// Both outcomes stick: a loaded file is not opened again, and a failed one returns false without a
// second log line.
bool TextAtlas::load(FontFile& file, const std::filesystem::path& path) {
    if (file.loaded) return true;
    if (file.failed) return false;
    // The order of the tests matters: the size is checked before stb_truetype reads the header,
    // since that library does no bounds checks of its own.
    if (!file.data.open(path) || file.data.size() < 12 ||
        !stbtt_InitFont(&file.info, file.data.data(), stbtt_GetFontOffsetForIndex(file.data.data(), 0))) {
        file.failed = true;
        log_.error("font \"" + path.string() + "\" cannot be read (is fonts-dejavu-core installed?); text is not drawn");
        return false;
    }
    file.loaded = true;
    return true;
}

const BakedFont* TextAtlas::font(bool bold, int pixelSize) {
    // Clamped before the key is made, so sizes 300 and 256 share one atlas.
    pixelSize = std::clamp(pixelSize, 4, 256);
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = baked_.find(key); it != baked_.end()) return it->second.get();
    FontFile& file = bold ? bold_ : regular_;
    if (!load(file, bold ? boldFontPath() : regularFontPath())) return nullptr;
    auto made = bake(file, pixelSize);
    // Another size bakes from this same mapping, because load() returns early, and kerning() still
    // reads through info. The data must therefore stay readable after release().
    file.data.release();
    const BakedFont* result = made.get();
    baked_.emplace(key, std::move(made));
    return result;
}

std::unique_ptr<BakedFont> TextAtlas::bake(const FontFile& file, int pixelSize) {
    auto font = std::make_unique<BakedFont>();
    font->info_ = &file.info;
    font->scale_ = stbtt_ScaleForMappingEmToPixels(&file.info, static_cast<float>(pixelSize));
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&file.info, &ascent, &descent, &gap);
    // The font's descent is negative below the baseline and is flipped here. With ascent 800,
    // descent -200, gap 90 and scale 0.02 the results are 16, 4 and 21.8 pixels.
    font->ascent = static_cast<float>(ascent) * font->scale_;
    font->descent = static_cast<float>(-descent) * font->scale_;
    font->lineHeight = static_cast<float>(ascent - descent + gap) * font->scale_;

    int glyphCount = 0;
    for (const CodeRange& range : kRanges) glyphCount += range.count;
    std::vector<stbtt_packedchar> packed(static_cast<size_t>(glyphCount));
    std::vector<stbtt_pack_range> ranges;
    int offset = 0;
    for (const CodeRange& range : kRanges) {
        stbtt_pack_range r{};
        // STBTT_POINT_SIZE makes the packer map the em to pixelSize, matching scale_; a plain size
        // would mean ascent minus descent, and glyphs and kerning would disagree.
        r.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
        r.num_chars = range.count;
        // Each range writes its own slice of `packed`, which must not be resized while these
        // pointers are in use.
        r.chardata_for_range = packed.data() + offset;
        offset += range.count;
        ranges.push_back(r);
    }

    // Start from an estimate of the glyphs' area and grow until they fit.
    int side = 64;
    while (side * side < glyphCount * pixelSize * pixelSize && side < 4096) side *= 2;
    std::vector<unsigned char> pixels;
    for (;; side *= 2) {
        pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, pixels.data(), side, side, 0, 1, nullptr)) break;
        // Small text gets twice the horizontal texels for smoother edges; the offsets and advances
        // read below remain in screen pixels.
        stbtt_PackSetOversampling(&context, pixelSize < 24 ? 2 : 1, 1);
        const bool fits = stbtt_PackFontRanges(&context, file.data.data(), 0, ranges.data(),
                                               static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&context);
        // At 4096 the loop ends whether or not everything fitted.
        if (fits || side >= 4096) break;
    }

    // Walks the ranges in the order they were packed, so offset + i finds the record of codepoint
    // first + i.
    offset = 0;
    const float inverse = 1.0f / static_cast<float>(side);
    for (const CodeRange& range : kRanges) {
        for (int i = 0; i < range.count; ++i) {
            const stbtt_packedchar& p = packed[static_cast<size_t>(offset + i)];
            Glyph g;
            g.x0 = p.xoff;
            g.y0 = p.yoff;
            g.x1 = p.xoff2;
            g.y1 = p.yoff2;
            g.u0 = static_cast<float>(p.x0) * inverse;
            g.v0 = static_cast<float>(p.y0) * inverse;
            g.u1 = static_cast<float>(p.x1) * inverse;
            g.v1 = static_cast<float>(p.y1) * inverse;
            g.advance = p.xadvance;
            font->glyphs_.emplace_back(range.first + static_cast<char32_t>(i), g);
        }
        offset += range.count;
    }
    // glyph() depends on this order, whatever order kRanges is written in.
    std::sort(font->glyphs_.begin(), font->glyphs_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    glGenTextures(1, &font->texture);
    glBindTexture(GL_TEXTURE_2D, font->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // There is only one level, and GL's default minifying filter expects mipmaps, without which
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return font;
}

}  // namespace tl
