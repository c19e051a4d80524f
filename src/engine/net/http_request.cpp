/*
 * Hands one result from the thread that finishes a transfer to those that poll or wait: finish()
 * stores it under the mutex before raising the atomic flag, poll() tests that flag before it
 * locks, and waitFor() sleeps until finish() signals or the limit passes.
 */
#include "engine/net/http_request.hpp"

namespace tombola::engine {

void HttpRequest::State::finish(HttpResult r) {
    {
        std::lock_guard lock(mutex);
        if (finished.load(std::memory_order_relaxed)) return;  // first result wins
        result = std::move(r);
        finished.store(true, std::memory_order_release);
    }
    changed.notify_all();
}

HttpRequest HttpRequest::failed(std::string url, std::string why) {
    auto state = std::make_shared<State>(std::move(url));
    state->finish({true, 0, std::move(why)});
    return HttpRequest(std::move(state));
}

const std::string& HttpRequest::url() const {
    static const std::string none;
    return state_ ? state_->url : none;
}

std::optional<HttpResult> HttpRequest::poll() const {
    if (!done()) return std::nullopt;
    std::lock_guard lock(state_->mutex);
    return state_->result;
}

bool HttpRequest::waitFor(std::chrono::milliseconds limit) const {
    // An empty handle can never finish, so it returns at once instead of sitting out the limit.
    if (!state_) return false;
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(
        lock, limit, [this] { return state_->finished.load(std::memory_order_relaxed); });
}

}  // namespace tombola::engine
