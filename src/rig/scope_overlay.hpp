// The scope overlay's place on any screen: the picture at its own aspect, centred, black around it.
#pragma once

#include <vector>

#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"

namespace tl {

class Gui;

/// Where the scope picture and the black around it go, in screen pixels (top-left origin).
struct ScopeOverlayLayout {
    /// The picture, scaled by the same factor in x and y so its glass stays round, as large as the
    /// screen allows and centred on it, so the reticle's centre is the screen's centre: the line of
    /// the shot.
    Rect picture;
    /// The strips of screen the picture leaves uncovered, each reaching a pixel into the picture
    /// (its edge is black too) so no seam of the world shows between them.
    std::vector<Rect> surround;
};

/// The layout of a `pictureWidth` × `pictureHeight` scope picture on a screen of that size.
ScopeOverlayLayout layoutScopeOverlay(float screenWidth, float screenHeight, float pictureWidth,
                                      float pictureHeight);

/// Draws `picture` (designed at `designWidth` × `designHeight`) as laid out above, in screen pixels
/// whatever the GUI matrix is, and paints the surround with `surround` tinted black (nothing there
/// when it is empty). The GUI matrix and colour are as before afterwards.
void drawScopeOverlay(Gui& gui, const TextureRef& picture, const TextureRef& surround, float designWidth,
                      float designHeight);

}  // namespace tl
