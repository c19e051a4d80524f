/*
 * Runs GET requests side by side, one flight per address, and hands out handles that share the
 * result. start() joins or creates a flight, whose transfer runs on a worker thread except on the
 * web; finished flights stay listed until a later call reaps them. get() adds waiting, with the
 * frame waiter checking once per frame whether the request is done. The flight list has no lock,
 * so calls on one client must not overlap.
 */
#include "engine/net/http_client.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/net/web_fetch_transfer.hpp"
#else
#include "engine/net/curl_transfer.hpp"
#endif

namespace tombola::engine {

HttpClient::HttpClient(HttpOptions options) : options_(options) {}

HttpClient::HttpClient(Engine& engine, HttpOptions options)
    : options_(options), frames_(std::make_unique<FrameWaiter>(engine)) {}

HttpClient::Flight::~Flight() {
    // The worker uses the transfer through a raw pointer, so it must be joined before the members
    // go; aborting first keeps that wait short.
    if (worker.joinable()) {
        transfer->abort();
        worker.join();
    }
    // A request abandoned before its worker ran still gets an answer.
    request.state()->finish({true, 0, "aborted"});
}

HttpClient::~HttpClient() {
    // Abort every transfer first so they all wind down together.
    for (auto& f : flights_) f->transfer->abort();
    flights_.clear();
}

void HttpClient::reap() {
    std::erase_if(flights_, [](const std::unique_ptr<Flight>& f) { return f->request.done(); });
}

HttpRequest HttpClient::start(const std::string& url) {
    reap();
    for (auto& f : flights_)
        if (f->request.url() == url) return f->request;  // share the transfer in flight
    // Checked after reaping and sharing, so finished flights take no slot and a repeated address
    // still succeeds when the list is full.
    if (flights_.size() >= options_.maxInFlight) {
        Log::warning("HTTP GET " + url + " not sent: " + std::to_string(flights_.size()) +
                     " requests are still in flight");
        return HttpRequest::failed(url, "too many requests in flight");
    }

    auto flight = std::make_unique<Flight>();
    flight->request = HttpRequest(std::make_shared<HttpRequest::State>(url));
    flight->transfer = std::make_unique<HttpTransfer>(url, options_);
#ifdef __EMSCRIPTEN__
    flight->transfer->start(flight->request.state());
#else
    try {
        flight->worker =
            std::thread([state = flight->request.state(), transfer = flight->transfer.get()] {
                state->finish(transfer->run());
            });
    } catch (const std::exception& ex) {
        Log::error("HTTP GET " + url + " not sent: no worker thread (" + ex.what() + ")");
        return HttpRequest::failed(url, "no worker thread");
    }
#endif
    HttpRequest handle = flight->request;
    flights_.push_back(std::move(flight));
    return handle;
}

HttpClient::Awaiter HttpClient::get(const std::string& url) {
    if (!frames_) {
        Log::error("HTTP GET " + url + " awaited on a client without an engine");
        HttpRequest failed = HttpRequest::failed(url, "no engine to resume on");
        // Ready at once, so the sequence does not suspend and await_resume() hands it the failure.
        return Awaiter(failed, FrameWaiter::Awaiter(nullptr, [] { return true; }));
    }
    HttpRequest request = start(url);
    // The condition holds its own copy of the request, so it stays valid after the flight is
    // reaped.
    return Awaiter(request, frames_->until([request] { return request.done(); }));
}

HttpResult HttpClient::Awaiter::await_resume() const {
    auto r = request_.poll();
    return r ? *r : HttpResult{true, 0, "no result"};
}

size_t HttpClient::inFlight() {
    reap();
    return flights_.size();
}

bool HttpClient::waitIdle(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (auto& f : flights_) {
        // All flights share one deadline: with a limit of 100 ms, if the first takes 70, the
        // second gets 30. Past the deadline the wait becomes zero, a plain check.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (!f->request.waitFor(std::max(left, std::chrono::milliseconds(0)))) return false;
    }
    reap();
    return true;
}

}  // namespace tombola::engine
