#pragma once
// One GET through libcurl, run on a worker thread and abortable from any
// other. The handles are made and freed by the owning thread; the worker only
// drives the transfer, so an abort never races a cleanup.

#include <atomic>
#include <cstddef>
#include <string>

#include "engine/net/http_options.hpp"
#include "engine/net/http_result.hpp"

namespace tombola::engine {

class CurlTransfer {
  public:
    CurlTransfer(const std::string& url, const HttpOptions& options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Runs the transfer to its end, its timeout or an abort. Worker thread.
    HttpResult run();
    // Ends run() promptly. Safe from any thread, any number of times.
    void abort();

  private:
    static int onProgress(void* self, long long, long long, long long, long long);
    static size_t onBody(char*, size_t size, size_t count, void* self);

    void* easy_ = nullptr;   // CURL*
    void* multi_ = nullptr;  // CURLM*
    std::atomic<bool> aborted_{false};
    std::size_t bodyBytes_ = 0;  // worker thread only
    std::size_t maxBodyBytes_ = 0;
    bool bodyCut_ = false;  // the transfer stopped at the body limit
    std::string setupError_;
    char errorBuffer_[256] = {};
};

}  // namespace tombola::engine
