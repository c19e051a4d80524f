#include "app/idle_watch.hpp"

#include <algorithm>
#include <limits>

#include "engine/adverts/advert_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/net/http_client.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola::app {

IdleWatch::IdleWatch(engine::Engine& engine)
    : engine_(&engine), storeChanges_(engine.store().changes()) {}

void IdleWatch::frameDone(bool tookInput, bool pictureChanged) {
    const uint64_t changes = engine_->store().changes();
    const bool quiet = !tookInput && !pictureChanged && changes == storeChanges_ &&
                       engine_->scene() && !engine_->loadPending();
    storeChanges_ = changes;
    quietFrames_ = quiet ? std::min(quietFrames_ + 1, kQuietFrames) : 0;
    idleFor_ = quietFrames_ >= kQuietFrames ? untilChange() : 0;
}

double IdleWatch::untilChange() const {
    constexpr double never = std::numeric_limits<double>::infinity();
    engine::Engine& e = *engine_;
    // A transfer in flight ends on a worker thread; its sequence is woken by
    // a check at the start of each frame.
    if (engine::HttpClient* http = e.http(); http && (http->awaited() > 0 || http->inFlight() > 0))
        return 0;
    const double real = e.adverts() ? e.adverts()->secondsUntilChange() : never;
    const double game = e.scene()->secondsUntilChange();
    if (game <= 0 || real <= 0) return 0;
    // Game time runs at the time scale; a stopped clock brings nothing due.
    const float scale = e.timeScale();
    const double gameInReal = scale > 0 ? game / static_cast<double>(scale) : never;
    return std::min(real, gameInReal);
}

}  // namespace tombola::app
