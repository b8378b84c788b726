// Adverts: starts on the offline service.
#include "platform/ads/adverts.hpp"

#include "platform/ads/offline_ad_service.hpp"

namespace tl {

Adverts::Adverts(GameContext&) : service_(std::make_unique<OfflineAdService>()) {}

Adverts::~Adverts() = default;

void Adverts::use(std::unique_ptr<AdService> service) {
    if (service) service_ = std::move(service);
}

}  // namespace tl
