#pragma once
// The advertising service as the game uses it: set up with a ready report,
// a top banner, and a full-screen advert that is loaded, then shown when
// ready. Loading and showing happen in the background; apart from the
// readiness question nothing reports back, and failures stay silent (no
// banner, nothing ready). The view is what the UI draws this frame.

#include <functional>
#include <limits>
#include <string>

namespace tombola::engine {

struct AdvertView {
    bool bannerVisible = false;  // a strip as wide as the screen, at the top
    std::string bannerText;
    bool fullScreenVisible = false;  // a panel over everything until dismissed or timed out
    std::string fullScreenText;
    double fullScreenSecondsLeft = 0;  // real seconds until it closes itself
};

class AdvertService {
  public:
    using ReadyCallback = std::function<void()>;

    virtual ~AdvertService() = default;

    // Sets the service up; `onReady` runs once, from a later update(), when
    // it can serve adverts.
    virtual void initialize(const std::string& account, ReadyCallback onReady) = 0;
    // Removes the current banner and asks for a new one.
    virtual void requestBanner(const std::string& unit) = 0;
    // Loads a full-screen advert, replacing one loaded before.
    virtual void loadFullScreen(const std::string& unit) = 0;
    [[nodiscard]] virtual bool isFullScreenReady() const = 0;
    // Shows the loaded advert if it is ready, otherwise nothing.
    virtual void showFullScreen() = 0;

    // The user closed the full-screen advert.
    virtual void dismissFullScreen() = 0;
    // Once per frame with the frame's real (unscaled) seconds: loads finish
    // and the full-screen advert closes itself here.
    virtual void update(double realDt) = 0;
    [[nodiscard]] virtual AdvertView view() const = 0;
    // Real seconds until update() changes something by itself (a load
    // finishing, the full-screen advert counting down); infinity when nothing
    // is under way. A frame loop that draws on demand waits no longer.
    [[nodiscard]] virtual double secondsUntilChange() const;
};

inline double AdvertService::secondsUntilChange() const {
    return std::numeric_limits<double>::infinity();
}

}  // namespace tombola::engine
