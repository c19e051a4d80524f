#pragma once
// What one GET came back with. Any HTTP answer, whatever its status, means the
// network was reached; only a transfer that got no answer is a network error.

#include <string>

namespace tombola::engine {

struct HttpResult {
    bool networkError = false;  // no connection, name not resolved, refused, timeout, aborted
    long status = 0;            // the HTTP status when an answer came, else 0
    std::string errorText;      // why the transfer failed; empty on an answer
};

}  // namespace tombola::engine
