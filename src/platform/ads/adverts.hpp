// Adverts: the engine service that holds the advert service in use, offline unless the app picks another.
#pragma once

#include <memory>

#include "platform/ads/ad_service.hpp"
#include "platform/scene/engine_system.hpp"

namespace tl {

class GameContext;

/// `context().service<Adverts>()`. The app may swap the service at start-up
/// (the `--ads-test` flag picks the test service); the game only talks to `service()`.
class Adverts : public GameService {
public:
    explicit Adverts(GameContext& context);
    ~Adverts() override;

    void use(std::unique_ptr<AdService> service);
    AdService& service() { return *service_; }

private:
    std::unique_ptr<AdService> service_;
};

}  // namespace tl
