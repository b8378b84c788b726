// OfflineAdService: the default advert service: it talks to no server, is never ready and shows nothing.
#pragma once

#include "platform/ads/ad_service.hpp"

namespace tl {

/// Keeps play free of interruptions: the hook keeps asking and nothing ever shows.
class OfflineAdService : public AdService {
public:
    const char* name() const override { return "offline"; }
    void initialize(const AdStart&) override {}
    bool isReady(std::string_view) const override { return false; }
    void show(std::string_view, AdPosition) override {}
    void draw(Gui&) const override {}
};

}  // namespace tl
