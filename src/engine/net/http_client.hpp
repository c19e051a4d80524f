#pragma once
// HTTP GET on worker threads, with results handed to the main thread.
//
// In a timed sequence:   HttpResult r = co_await http.get(url);
//   (resumes on the main thread, in a frame after the transfer ends)
// Elsewhere:             HttpRequest q = http.start(url); ... q.poll()
//
// Every request has its own worker and a bounded timeout, so none waits
// behind a slow one; a GET of an address already in flight shares that
// transfer. Destroying the client aborts what is in flight and joins at once.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/frame_waiter.hpp"
#include "engine/net/http_options.hpp"
#include "engine/net/http_request.hpp"
#include "engine/net/http_result.hpp"

namespace tombola::engine {

class Engine;
#ifdef __EMSCRIPTEN__
class WebFetchTransfer;
using HttpTransfer = WebFetchTransfer;  // the browser's fetch(); no threads
#else
class CurlTransfer;
using HttpTransfer = CurlTransfer;
#endif

class HttpClient {
  public:
    // Poll-only client: start() and HttpRequest::poll().
    explicit HttpClient(HttpOptions options = {});
    // Also awaitable in sequences of this engine's scenes.
    explicit HttpClient(Engine& engine, HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET now. Never blocks, never throws; a request that cannot start
    // comes back already failed, with one logged line.
    HttpRequest start(const std::string& url);

    class Awaiter {
      public:
        Awaiter(HttpRequest request, FrameWaiter::Awaiter wait)
            : request_(std::move(request)), wait_(std::move(wait)) {}
        bool await_ready() const { return wait_.await_ready(); }
        void await_suspend(Task::Handle h) { wait_.await_suspend(h); }
        HttpResult await_resume() const;

      private:
        HttpRequest request_;
        FrameWaiter::Awaiter wait_;
    };
    // For sequences; needs the engine constructor (else the result is an
    // immediate failure and one logged line).
    [[nodiscard]] Awaiter get(const std::string& url);

    // Transfers still running.
    [[nodiscard]] size_t inFlight();
    // Sequences waiting for a result (theirs may be in already, to be handed
    // over at the start of the next frame).
    [[nodiscard]] size_t awaited() const { return frames_ ? frames_->waiting() : 0; }
    // Blocks up to `limit` until nothing is in flight; true if so.
    bool waitIdle(std::chrono::milliseconds limit);

    [[nodiscard]] const HttpOptions& options() const { return options_; }

  private:
    struct Flight {
        HttpRequest request;
        std::unique_ptr<HttpTransfer> transfer;
        std::thread worker;
        ~Flight();
    };
    void reap();

    HttpOptions options_;
    std::unique_ptr<FrameWaiter> frames_;
    std::vector<std::unique_ptr<Flight>> flights_;
};

}  // namespace tombola::engine
