#pragma once
// One GET through the browser's fetch(), for the web build where there are
// neither threads nor sockets. The browser runs it beside the page; the
// result reaches the request on the main thread, between frames. An address
// on another site answers opaquely (no CORS): that still proves the network
// was reached, so it counts as an answer with status 0.

#include <memory>
#include <string>

#include "engine/net/http_options.hpp"
#include "engine/net/http_request.hpp"

namespace tombola::engine {

class WebFetchTransfer {
  public:
    WebFetchTransfer(const std::string& url, const HttpOptions& options);
    ~WebFetchTransfer();
    WebFetchTransfer(const WebFetchTransfer&) = delete;
    WebFetchTransfer& operator=(const WebFetchTransfer&) = delete;

    // Sends the request; `state` is finished when the browser answers, the
    // timeout passes or abort() is called.
    void start(std::shared_ptr<HttpRequest::State> state);
    // Ends the transfer at once. Any number of times.
    void abort();

  private:
    std::string url_;
    HttpOptions options_;
    int id_ = 0;
};

}  // namespace tombola::engine
