#pragma once
// Our own advertising service: house adverts from local content, so the
// advert flow works, and can be seen and tested, with no network. It answers
// to its own account and unit identifiers only; anything else, content with
// nothing for a unit, or an injected failure makes a load fail silently.
// Loads finish in a later update(), as a real service's would.

#include <map>
#include <string>

#include "engine/adverts/advert_service.hpp"
#include "engine/adverts/house_advert_content.hpp"

namespace tombola::engine {

class HouseAdvertService : public AdvertService {
  public:
    struct Options {
        std::string account = "house-account";
        double loadSeconds = 0;       // real seconds a load takes; 0: the next update
        double autoCloseSeconds = 5;  // the full-screen advert closes itself after this
    };
    // What was asked of the service, for tests and the scenario runner.
    struct Counts {
        int bannerRequests = 0;
        int fullScreenLoads = 0;
        int fullScreenShows = 0;
    };

    explicit HouseAdvertService(HouseAdvertContent content);
    HouseAdvertService(HouseAdvertContent content, Options options);

    void initialize(const std::string& account, ReadyCallback onReady) override;
    void requestBanner(const std::string& unit) override;
    void loadFullScreen(const std::string& unit) override;
    [[nodiscard]] bool isFullScreenReady() const override {
        return fullScreen_.state == Load::Ready;
    }
    void showFullScreen() override;
    void dismissFullScreen() override;
    void update(double realDt) override;
    [[nodiscard]] AdvertView view() const override;
    [[nodiscard]] double secondsUntilChange() const override;

    // Every load from now on fails, as with no connection.
    void setFailLoads(bool fail) { failLoads_ = fail; }
    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] const Counts& counts() const { return counts_; }

  private:
    enum class Load { None, Pending, Ready };
    struct Slot {
        Load state = Load::None;
        std::string unit;
        std::string text;
        double secondsLeft = 0;
    };
    // Finishes a pending load once its time is up; false if it failed.
    bool finish(Slot& slot, double realDt);
    bool accepting(const char* what, const std::string& unit) const;

    HouseAdvertContent content_;
    Options options_;
    bool initialized_ = false;
    bool ready_ = false;
    ReadyCallback onReady_;
    bool failLoads_ = false;
    Slot banner_;
    Slot fullScreen_;
    bool fullScreenVisible_ = false;
    std::string shownText_;
    double closeIn_ = 0;
    std::map<std::string, size_t, std::less<>> nextAdvert_;  // rotation per unit
    Counts counts_;
};

}  // namespace tombola::engine
