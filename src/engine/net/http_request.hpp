#pragma once
// A handle on one GET started by HttpClient. Copies share the request. The
// result is written once by the worker; the main thread polls for it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/net/http_result.hpp"

namespace tombola::engine {

class HttpRequest {
  public:
    struct State {
        explicit State(std::string u) : url(std::move(u)) {}
        const std::string url;
        std::atomic<bool> finished{false};
        std::mutex mutex;
        std::condition_variable changed;
        HttpResult result;  // written under mutex before finished is set

        void finish(HttpResult r);
    };

    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // A request that failed before it could start.
    static HttpRequest failed(std::string url, std::string why);

    [[nodiscard]] bool valid() const { return state_ != nullptr; }
    [[nodiscard]] const std::string& url() const;
    [[nodiscard]] bool done() const {
        return state_ && state_->finished.load(std::memory_order_acquire);
    }
    // The result once done, else nothing. Never blocks.
    [[nodiscard]] std::optional<HttpResult> poll() const;
    // Blocks up to `limit` for the result; true if it came.
    bool waitFor(std::chrono::milliseconds limit) const;

    // Two handles on the same transfer.
    friend bool operator==(const HttpRequest& a, const HttpRequest& b) {
        return a.state_ == b.state_;
    }

    [[nodiscard]] const std::shared_ptr<State>& state() const { return state_; }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace tombola::engine
