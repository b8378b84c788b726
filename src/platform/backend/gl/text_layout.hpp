// Placing text in a rect: UTF-8 decoding, line breaks, word wrap and the nine alignments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"

namespace tl {

class BakedFont;
struct Glyph;

/// One glyph on screen: pixel rect (top-left origin) and atlas coordinates.
struct PlacedGlyph {
    Rect rect;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

std::u32string decodeUtf8(std::string_view text);

/// Splits at newlines and, with `wordWrap`, between words so each line fits
/// `maxWidth` (a word wider than that keeps a line of its own).
std::vector<std::u32string> breakLines(const BakedFont& font, std::u32string_view text, bool wordWrap, float maxWidth);

float lineWidth(const BakedFont& font, std::u32string_view line);

/// The glyphs of `text` aligned in `rect` as `anchor` says; text may spill out
/// of the rect (nothing is clipped). Pens land on whole pixels so text stays sharp.
std::vector<PlacedGlyph> layoutText(const BakedFont& font, std::string_view text, const Rect& rect, TextAnchor anchor,
                                    bool wordWrap);

}  // namespace tl
