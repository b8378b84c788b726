// Line breaking and alignment of GUI text.
#include "platform/backend/gl/text_layout.hpp"

#include <cmath>

#include "platform/backend/gl/text_atlas.hpp"

namespace tl {

// Turns a UTF-8 string into positioned glyph quads for one rect. layoutText() decodes the bytes,
// has breakLines() split them into lines, then walks a pen along each line and emits a quad for
// every glyph with an area. lineWidth() is the shared measure for both wrapping and alignment, and
// it adds advances and kerning just as the pen does, so the two must change together. No state is
// kept between calls.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // The byte count is an upper limit, since each code point uses at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = lead;
        // Tested from the longest form down, because a four-byte lead also passes the lower
        // limits. The mask keeps the lead's payload bits.
        if (lead >= 0xF0) {
            extra = 3;
            code = lead & 0x07u;
        } else if (lead >= 0xE0) {
            extra = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            extra = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            code = U'?';  // a stray continuation byte
        }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            // A sequence cut short becomes one '?', and i stays on the byte that broke it, which
            // is then decoded afresh: E2 41 gives '?' and 'A'.
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
                code = U'?';
                break;
            }
            // Each continuation byte adds six bits: E2 80 93 goes 0x2, 0x80, 0x2013.
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        }
        out.push_back(code);
    }
    return out;
}

float lineWidth(const BakedFont& font, std::u32string_view line) {
    float width = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        width += font.glyph(line[i]).advance;
        if (i + 1 < line.size()) width += font.kerning(line[i], line[i + 1]);
    }
    return width;
}

std::vector<std::u32string> breakLines(const BakedFont& font, std::u32string_view text, bool wordWrap,
                                       float maxWidth) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    // With <=, empty text still gives one empty line and "a\n" gives two. layoutText() relies on
    // at least one line when it subtracts 1 from the count.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string_view paragraph = text.substr(start, end - start);
        if (!wordWrap || lineWidth(font, paragraph) <= maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            std::u32string line;
            size_t word = 0;
            while (word < paragraph.size()) {
                size_t wordEnd = paragraph.find(U' ', word);
                if (wordEnd == std::u32string_view::npos) wordEnd = paragraph.size();
                const std::u32string_view piece = paragraph.substr(word, wordEnd - word);
                std::u32string candidate = line.empty() ? std::u32string(piece) : line + U' ' + std::u32string(piece);
                // The line must already hold something before it can break, so an overlong word is
                // kept whole. With a limit of 100, a space of 5 and no kerning, words of 60 and 30
                // share a line (95) and a following 40 starts the next.
                if (!line.empty() && lineWidth(font, candidate) > maxWidth) {
                    lines.push_back(std::move(line));
                    line = std::u32string(piece);
                } else {
                    line = std::move(candidate);
                }
                word = wordEnd + 1;
            }
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

std::vector<PlacedGlyph> layoutText(const BakedFont& font, std::string_view text, const Rect& rect, TextAnchor anchor,
                                    bool wordWrap) {
    const std::vector<std::u32string> lines = breakLines(font, decodeUtf8(text), wordWrap, rect.width);
    // The anchor's values must run row by row: 5 gives column 2 and row 1, the middle right.
    const auto column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const auto row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    // Only the steps between lines use lineHeight: three lines with lineHeight 20, ascent 15 and
    // descent 4 take 59.
    const float blockHeight = font.lineHeight * static_cast<float>(lines.size() - 1) + font.ascent + font.descent;
    float top = rect.y;
    if (row == 1) top = rect.y + (rect.height - blockHeight) * 0.5f;
    if (row == 2) top = rect.yMax() - blockHeight;

    std::vector<PlacedGlyph> placed;
    float baseline = std::round(top + font.ascent);
    for (const std::u32string& line : lines) {
        const float width = lineWidth(font, line);
        float pen = rect.x;
        if (column == 1) pen = rect.x + (rect.width - width) * 0.5f;
        if (column == 2) pen = rect.xMax() - width;
        pen = std::round(pen);
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = font.glyph(line[i]);
            // Glyphs without an area, such as a space, give no quad but still move the pen.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                placed.push_back({{pen + g.x0, baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0}, g.u0, g.v0, g.u1, g.v1});
            }
            pen += g.advance;
            if (i + 1 < line.size()) pen += font.kerning(line[i], line[i + 1]);
        }
        // A rounded step keeps each later baseline on a whole pixel, like the first.
        baseline += std::round(font.lineHeight);
    }
    return placed;
}

}  // namespace tl
