// AdvertHook: the one advert component, kept across scene loads: starts the service, waits for the banner, shows it.
#pragma once

#include <string>

#include "platform/scene/component.hpp"

namespace tl {

class Scene;

/// Starts the service of `Adverts` with `gameId` and `testMode`, asks every
/// `kPollSeconds` of real time whether the "banner" placement is ready, shows it
/// at the bottom centre once it is, and stops asking. Real time, so a paused
/// game still gets its banner. Put exactly one in the first scene, as a root object.
class AdvertHook : public ComponentOf<AdvertHook> {
public:
    static constexpr const char* kPlacement = "banner";
    static constexpr float kPollSeconds = 0.5f;

    std::string gameId;
    bool testMode = false;

    bool bannerShown() const { return shown_; }
    /// How often readiness has been asked.
    int polls() const { return polls_; }

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "AdvertHook"; }

private:
    void poll();

    float sincePoll_ = 0.0f;
    int polls_ = 0;
    bool shown_ = false;
};

/// Places the hook on a new root object of `scene`, kept from then on.
AdvertHook& placeAdvertHook(Scene& scene, std::string gameId, bool testMode);

}  // namespace tl
