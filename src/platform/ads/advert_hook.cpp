// AdvertHook: one start, a poll every half second of real time, one show.
#include "platform/ads/advert_hook.hpp"

#include "platform/ads/adverts.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

// Keeps one advert object alive across scene loads, starts the service, polls it until the banner
// is ready and then only draws. The service is looked up through Adverts at each use, so no
// reference to it is held between calls.
void AdvertHook::onWake() { scene().keepAcrossLoads(object()); }

void AdvertHook::onStart() {
    AdService& service = context().service<Adverts>().service();
    service.initialize({gameId, testMode});
    log().info(std::string("adverts: ") + service.name() + " service started for \"" + gameId + "\"" +
               (testMode ? " in test mode" : ""));
}

void AdvertHook::onUpdate() {
    if (shown_) return;
    sincePoll_ += time().unscaledDeltaTime;
    // The small margin lets frame times that add up to just under half a second still count.
    if (sincePoll_ + 1e-4f < kPollSeconds) return;
    // Resets to zero instead of subtracting the interval, so a frame of 1.7 seconds causes one
    // poll, not three.
    sincePoll_ = 0.0f;
    poll();
}

void AdvertHook::poll() {
    ++polls_;
    AdService& service = context().service<Adverts>().service();
    if (!service.isReady(kPlacement)) return;
    service.show(kPlacement, AdPosition::bottomCenter);
    shown_ = true;
    log().info("adverts: \"banner\" shown at the bottom centre");
}

void AdvertHook::onGui() { context().service<Adverts>().service().draw(gui()); }

AdvertHook& placeAdvertHook(Scene& scene, std::string gameId, bool testMode) {
    auto& hook = scene.createObject("AdvertHook").addComponent<AdvertHook>();
    hook.gameId = std::move(gameId);
    hook.testMode = testMode;
    return hook;
}

}  // namespace tl
