#pragma once
// Limits of the HTTP client. The defaults suit the app; tests shorten them.

#include <chrono>
#include <cstddef>

namespace tombola::engine {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};  // includes name resolution
    std::chrono::milliseconds totalTimeout{10'000};    // the whole transfer
    // Requests running at once; one more fails at once instead of waiting in line.
    std::size_t maxInFlight = 4;
    // Only the status matters: the body is read up to this and the transfer
    // then stops, whatever the server would still send.
    std::size_t maxBodyBytes = 4096;
};

}  // namespace tombola::engine
