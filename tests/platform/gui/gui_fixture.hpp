// Pointer states frame by frame and a GUI driven by them, shared by the GUI tests.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/gui/gui.hpp"

namespace tl::testing {

inline GuiPointer idle(Vec2 at = Vec2(-1.0f)) { return {at, false, false, false}; }
inline GuiPointer press(Vec2 at) { return {at, true, true, false}; }
inline GuiPointer hold(Vec2 at) { return {at, true, false, false}; }
inline GuiPointer release(Vec2 at) { return {at, false, false, true}; }
/// Down and up within one frame, as a backend that does not split them might report.
inline GuiPointer tapInOneFrame(Vec2 at) { return {at, false, true, true}; }

/// A style with just backgrounds, the way buttons in scene data usually come.
inline GuiStyle backgroundStyle(TextureRef normal, TextureRef active = nullptr) {
    GuiStyle style;
    style.normalBackground = std::move(normal);
    style.activeBackground = std::move(active);
    return style;
}

inline ScreenTexture screenElement(const std::string& textureName, const Rect& pixelInset) {
    ScreenTexture element;
    element.texture = makeTexture(textureName, static_cast<int>(pixelInset.width), static_cast<int>(pixelInset.height));
    element.pixelInset = pixelInset;
    return element;
}

class GuiFixture : public ::testing::Test {
protected:
    /// Starts a frame and its first pass.
    void frame(const GuiPointer& pointer, int screenWidth = 1024, int screenHeight = 768) {
        gui.beginFrame(pointer, screenWidth, screenHeight);
        gui.beginPass();
    }

    Gui gui;
};

}  // namespace tl::testing
