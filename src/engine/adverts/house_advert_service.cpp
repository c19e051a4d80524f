/*
 * Runs banner and full-screen adverts as two slots that go from None to Pending to Ready, with
 * time moving only in update(). initialize() must accept the account first; the next update() then
 * marks the service ready, and loads asked for before that are dropped. A shown full-screen advert
 * leaves its slot and lives in separate fields, so another can load while it is still on screen.
 */
#include "engine/adverts/house_advert_service.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/log.hpp"

namespace tombola::engine {

HouseAdvertService::HouseAdvertService(HouseAdvertContent content)
    : HouseAdvertService(std::move(content), Options{}) {}

HouseAdvertService::HouseAdvertService(HouseAdvertContent content, Options options)
    : content_(std::move(content)), options_(std::move(options)) {}

void HouseAdvertService::initialize(const std::string& account, ReadyCallback onReady) {
    if (initialized_) return;  // set up once, like any advertising service
    // A refused account leaves initialized_ false, so a later call with the right one still works.
    if (account != options_.account) {
        Log::warning("house adverts: unknown account \"" + account +
                     "\"; no adverts will be shown");
        return;
    }
    initialized_ = true;
    onReady_ = std::move(onReady);
}

bool HouseAdvertService::accepting(const char* what, const std::string& unit) const {
    if (ready_) return true;
    Log::info(std::string("house adverts: ") + what + " \"" + unit +
              "\" asked before the service was ready");
    return false;
}

void HouseAdvertService::requestBanner(const std::string& unit) {
    // Counted before the readiness check, so the counts include refused requests.
    ++counts_.bannerRequests;
    banner_ = {};  // the previous banner goes at once
    if (!accepting("banner", unit)) return;
    banner_ = {Load::Pending, unit, {}, options_.loadSeconds};
}

void HouseAdvertService::loadFullScreen(const std::string& unit) {
    ++counts_.fullScreenLoads;
    fullScreen_ = {};  // a new load replaces the loaded one
    if (!accepting("full-screen advert", unit)) return;
    fullScreen_ = {Load::Pending, unit, {}, options_.loadSeconds};
}

void HouseAdvertService::showFullScreen() {
    // A call while an advert is up changes nothing, and a loaded one stays ready for later.
    if (fullScreen_.state != Load::Ready || fullScreenVisible_) return;
    ++counts_.fullScreenShows;
    fullScreenVisible_ = true;
    shownText_ = std::move(fullScreen_.text);
    closeIn_ = options_.autoCloseSeconds;
    // isFullScreenReady() is false from here until another load finishes.
    fullScreen_ = {};  // an advert is shown once
}

void HouseAdvertService::dismissFullScreen() {
    fullScreenVisible_ = false;
    shownText_.clear();
    closeIn_ = 0;
}

// Also returns true while the load is still waiting; only a failed load, which empties the slot,
// gives false.
bool HouseAdvertService::finish(Slot& slot, double realDt) {
    slot.secondsLeft -= realDt;
    // The tolerance absorbs rounding: a 1 second load stepped ten times by 0.1 leaves about
    // 1.4e-16 rather than 0, and would otherwise wait one more frame.
    if (slot.secondsLeft > 1e-9) return true;
    const auto& list = content_.adverts(slot.unit);
    if (failLoads_ || list.empty()) {
        Log::info("house adverts: nothing to show for \"" + slot.unit + "\"");
        slot = {};
        return false;
    }
    // The position is kept per unit and moves only on a successful load. With two adverts the
    // loads give the first, the second, then the first again.
    size_t& next = nextAdvert_[slot.unit];
    slot.text = list[next % list.size()];
    next = (next + 1) % list.size();
    slot.state = Load::Ready;
    return true;
}

void HouseAdvertService::update(double realDt) {
    // A negative step counts as zero, so timers never run backwards.
    if (realDt < 0) realDt = 0;
    if (fullScreenVisible_) {
        closeIn_ -= realDt;
        if (closeIn_ <= 1e-9) dismissFullScreen();
    }
    if (banner_.state == Load::Pending) finish(banner_, realDt);
    if (fullScreen_.state == Load::Pending) finish(fullScreen_, realDt);
    // Reported last, so what the report asks for loads from the next update.
    if (initialized_ && !ready_) {
        // Set before the report runs, because accepting() would otherwise refuse the loads the
        // callback asks for. With loadSeconds 0, the report comes in one update and those loads
        // finish in the next.
        ready_ = true;
        if (auto report = std::exchange(onReady_, nullptr)) report();
    }
}

double HouseAdvertService::secondsUntilChange() const {
    // The ready report and every pending load come in an update; the
    // full-screen countdown shows its whole seconds, so every frame while it is up.
    if (fullScreenVisible_ || (initialized_ && !ready_)) return 0;
    double next = std::numeric_limits<double>::infinity();
    // The sooner load wins: a banner with 2 seconds left and a full-screen advert with 0.5 give
    // 0.5. Slots that are not pending have no say.
    for (const Slot* s : {&banner_, &fullScreen_})
        if (s->state == Load::Pending) next = std::min(next, std::max(0.0, s->secondsLeft));
    return next;
}

AdvertView HouseAdvertService::view() const {
    AdvertView v;
    // A banner that is still loading, or failed, draws nothing.
    v.bannerVisible = banner_.state == Load::Ready;
    if (v.bannerVisible) v.bannerText = banner_.text;
    v.fullScreenVisible = fullScreenVisible_;
    if (fullScreenVisible_) {
        v.fullScreenText = shownText_;
        v.fullScreenSecondsLeft = closeIn_;
    }
    return v;
}

}  // namespace tombola::engine
