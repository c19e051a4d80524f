#include "engine/net/curl_transfer.hpp"

#include <curl/curl.h>

#include <mutex>

namespace tombola::engine {
namespace {

CURL* easyOf(void* p) { return static_cast<CURL*>(p); }
CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

void initCurlOnce() {
    // curl_global_init is not safe to race; once per process is enough.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransfer::CurlTransfer(const std::string& url, const HttpOptions& options) {
    initCurlOnce();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    easy_ = easy;
    multi_ = multi;
    if (!easy || !multi) {
        setupError_ = "could not create a transfer";
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Worker threads must not take signals for timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // An HTTP client: the address comes from a settings file, and nothing else
    // (file:, ftp:, ...) has a place here.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // any answer will do, a redirect too
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    maxBodyBytes_ = options.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tombola");
}

CurlTransfer::~CurlTransfer() {
    if (easy_) curl_easy_cleanup(easyOf(easy_));
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

void CurlTransfer::abort() {
    aborted_.store(true, std::memory_order_release);
    if (multi_) curl_multi_wakeup(multiOf(multi_));  // documented as callable from any thread
}

int CurlTransfer::onProgress(void* self, long long, long long, long long, long long) {
    return static_cast<CurlTransfer*>(self)->aborted_.load(std::memory_order_acquire) ? 1 : 0;
}

size_t CurlTransfer::onBody(char*, size_t size, size_t count, void* self) {
    // Only whether an answer came matters; the body is dropped, and past the
    // limit the transfer ends (a short count makes libcurl stop reading).
    auto* t = static_cast<CurlTransfer*>(self);
    t->bodyBytes_ += size * count;
    if (t->bodyBytes_ > t->maxBodyBytes_) {
        t->bodyCut_ = true;
        return 0;
    }
    return size * count;
}

HttpResult CurlTransfer::run() {
    if (!setupError_.empty()) return {true, 0, setupError_};
    CURL* easy = easyOf(easy_);
    CURLM* multi = multiOf(multi_);

    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
        return {true, 0, "could not start the transfer"};
    int running = 1;
    std::string multiError;
    while (running > 0 && !aborted_.load(std::memory_order_acquire)) {
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc == CURLM_OK && running > 0) mc = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        if (mc != CURLM_OK) {
            multiError = curl_multi_strerror(mc);
            break;
        }
    }

    CURLcode code = CURLE_OK;
    bool finished = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
            code = msg->data.result;
            finished = true;
        }
    }
    const bool aborted = aborted_.load(std::memory_order_acquire);
    if (aborted && !finished) {
        // Shutting down: do not wait for a name lookup still running.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    }
    curl_multi_remove_handle(multi, easy);

    if (!finished)
        return {
            true, 0,
            aborted ? "aborted" : (multiError.empty() ? "transfer did not finish" : multiError)};
    // Stopped on purpose at the body limit: the status line came, so did the answer.
    if (code == CURLE_WRITE_ERROR && bodyCut_) code = CURLE_OK;
    if (code != CURLE_OK) {
        std::string why = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
        return {true, 0, std::move(why)};
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return {false, status, {}};
}

}  // namespace tombola::engine
