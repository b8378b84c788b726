// TestAdService: an advert service for seeing and testing the hook: ready at once, it shows a plain "test banner".
#pragma once

#include <string>

#include "platform/ads/ad_service.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"

namespace tl {

/// Every placement is ready once the service is started; the "banner" placement,
/// once shown, is a plain rectangle reading "test banner" at the bottom centre.
/// Nothing is fetched or run from outside.
class TestAdService : public AdService {
public:
    static constexpr const char* kBannerPlacement = "banner";
    static constexpr const char* kBannerTexture = "ui/test_banner";
    /// The banner's size on a screen 768 pixels high; it grows and shrinks with the screen height.
    static constexpr float kBannerWidth = 320.0f;
    static constexpr float kBannerHeight = 50.0f;

    const char* name() const override { return "test"; }
    void initialize(const AdStart& start) override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement, AdPosition position) override;
    void draw(Gui& gui) const override;

    bool started() const { return started_; }
    const AdStart& startedWith() const { return start_; }
    bool bannerShown() const { return bannerShown_; }

    /// Where the banner lies on a screen of that size, in screen pixels with a bottom-left origin.
    static Rect bannerRect(int screenWidth, int screenHeight);

private:
    AdStart start_;
    bool started_ = false;
    bool bannerShown_ = false;
    TextureRef picture_ = makeTexture(kBannerTexture, 640, 100);
};

}  // namespace tl
