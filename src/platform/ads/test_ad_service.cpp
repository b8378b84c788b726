// TestAdService: readiness after start and the banner's place on the screen layer.
#include "platform/ads/test_ad_service.hpp"

#include <algorithm>

#include "platform/gui/gui.hpp"

namespace tl {

void TestAdService::initialize(const AdStart& start) {
    start_ = start;
    started_ = true;
}

bool TestAdService::isReady(std::string_view) const { return started_; }

void TestAdService::show(std::string_view placement, AdPosition position) {
    if (!isReady(placement)) return;
    if (placement == kBannerPlacement && position == AdPosition::bottomCenter) bannerShown_ = true;
}

Rect TestAdService::bannerRect(int screenWidth, int screenHeight) {
    // Never wider than the screen, so a narrow window still shows all of it.
    const float scale = std::min(static_cast<float>(screenHeight) / 768.0f, static_cast<float>(screenWidth) / kBannerWidth);
    const float width = kBannerWidth * scale;
    const float height = kBannerHeight * scale;
    return {(static_cast<float>(screenWidth) - width) / 2.0f, 0.0f, width, height};
}

void TestAdService::draw(Gui& gui) const {
    if (!bannerShown_) return;
    const Rect place = bannerRect(gui.screenWidth(), gui.screenHeight());
    ScreenTexture banner;
    banner.texture = picture_;
    banner.pixelInset = place;
    banner.viewportPosition = Vec2(0.0f);
    gui.drawScreenTexture(banner);
}

}  // namespace tl
