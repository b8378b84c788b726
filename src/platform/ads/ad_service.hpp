// AdService: what the advert hook asks of an advertising service: start it, ask whether a placement is ready, show it.
#pragma once

#include <string>
#include <string_view>

namespace tl {

class Gui;

/// Where a shown placement sits on the screen.
enum class AdPosition { bottomCenter };

/// What the service is started with; both come from the game's settings.
struct AdStart {
    std::string gameId;
    bool testMode = false;
};

/// A service never talks to the game except through these calls, and the game never
/// waits on it: a placement that is not ready is simply asked about again later.
class AdService {
public:
    virtual ~AdService() = default;

    /// Readable name for the log.
    virtual const char* name() const = 0;
    virtual void initialize(const AdStart& start) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    /// Shows a ready placement; a placement that is not ready is ignored.
    virtual void show(std::string_view placement, AdPosition position) = 0;
    /// Draws what is shown, once a GUI pass, on the screen layer above the game's GUI.
    virtual void draw(Gui& gui) const = 0;
};

}  // namespace tl
