#include "engine/net/web_fetch_transfer.hpp"

#include <emscripten.h>

#include <unordered_map>

namespace tombola::engine {

namespace {

// Transfers in flight by id; the browser's answer finds its request here. A
// request already gone (its client destroyed) is simply not found.
std::unordered_map<int, std::weak_ptr<HttpRequest::State>>& inFlight() {
    static std::unordered_map<int, std::weak_ptr<HttpRequest::State>> flights;
    return flights;
}

int nextId() {
    static int id = 0;
    return ++id;
}

enum Outcome { kAnswered = 0, kNetworkError = 1, kTimedOut = 2, kAborted = 3 };

}  // namespace

}  // namespace tombola::engine

extern "C" EMSCRIPTEN_KEEPALIVE void tombola_fetch_done(int id, int outcome, int status) {
    using namespace tombola::engine;
    auto it = inFlight().find(id);
    if (it == inFlight().end()) return;
    auto state = it->second.lock();
    inFlight().erase(it);
    if (!state) return;
    switch (outcome) {
        case kAnswered:
            state->finish({false, status, {}});
            break;
        case kTimedOut:
            state->finish({true, 0, "timed out"});
            break;
        case kAborted:
            state->finish({true, 0, "aborted"});
            break;
        default:
            state->finish({true, 0, "the browser could not reach the address"});
            break;
    }
}

// fetch() with a bounded time; the page's own cache is never asked, so the
// answer is always from the network.
// clang-format off
EM_JS(void, tombola_fetch_start, (int id, const char* url, int timeoutMs), {
    var fetches = Module.tombolaFetches || (Module.tombolaFetches = {});
    var controller = new AbortController();
    var done = false;
    var finish = function(outcome, status) {
        if (done) return;
        done = true;
        clearTimeout(timer);
        delete fetches[id];
        Module._tombola_fetch_done(id, outcome, status);
    };
    var timer = setTimeout(function() {
        controller.abort();
        finish(2, 0);
    }, timeoutMs);
    fetches[id] = function() {
        controller.abort();
        finish(3, 0);
    };
    var address = UTF8ToString(url);
    var sameSite = new URL(address, location.href).origin == location.origin;
    fetch(address, {cache : "no-store", mode : sameSite ? "same-origin" : "no-cors", signal : controller.signal})
        .then(
            function(r) {
                finish(0, r.status);
                // Only the status matters: the body is not downloaded.
                controller.abort();
            },
            function() { finish(1, 0); });
});
// clang-format on

// clang-format off
EM_JS(void, tombola_fetch_abort, (int id), {
    var fetches = Module.tombolaFetches;
    if (fetches && fetches[id]) fetches[id]();
});
// clang-format on

namespace tombola::engine {

WebFetchTransfer::WebFetchTransfer(const std::string& url, const HttpOptions& options)
    : url_(url), options_(options) {}

WebFetchTransfer::~WebFetchTransfer() { abort(); }

void WebFetchTransfer::start(std::shared_ptr<HttpRequest::State> state) {
    if (id_ != 0) return;
    id_ = nextId();
    inFlight()[id_] = state;
    tombola_fetch_start(id_, url_.c_str(), static_cast<int>(options_.totalTimeout.count()));
}

void WebFetchTransfer::abort() {
    if (id_ != 0) tombola_fetch_abort(id_);
}

}  // namespace tombola::engine
