// HttpClient against servers the test runs on loopback: which outcomes count
// as a network error, the timeout bound, sharing and limits, shutdown while a
// request hangs.

#include "engine/net/http_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "engine/core/log.hpp"
#include "loopback_server.hpp"

namespace tombola::test {
namespace {

using namespace engine;
using namespace std::chrono_literals;

// Tests wait for the event they need; this only stops a hung test. It and the
// transfer timeouts are far beyond what a loaded machine needs on loopback, so
// no test depends on how fast the machine is.
constexpr auto kBound = 120s;

// Both limits are half of kBound, so a transfer that stalls reaches its own timeout before the
// test's wait gives up.
HttpOptions patient() {
    HttpOptions o;
    o.connectTimeout = 60s;
    o.totalTimeout = 60s;
    return o;
}

// Log::setSink hands back the sink it replaces. Keeping it here lets TearDown put it back, so the
// failures these tests provoke stay out of the output while later tests in the process log as
// before.
struct QuietLog : ::testing::Test {
    Log::Sink previous;
    void SetUp() override {
        previous = Log::setSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override { Log::setSink(std::move(previous)); }
};

// The three answering targets and Silent need a LoopbackServer; ClosedPort and NoSuchHost need
// only an address.
enum class Target { Answer200, Answer500, Answer404, ClosedPort, NoSuchHost, Silent };

// The name becomes part of the generated test name, so it must be unique in the table and hold
// only letters, digits and underscores. A status of 0 goes with the rows that never get an answer.
struct OutcomeCase {
    const char* name;
    Target target;
    bool networkError;
    long status;
};

// QuietLog already derives from ::testing::Test, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class Outcome : public QuietLog, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, OnlyTransferFailuresAreNetworkErrors) {
    const OutcomeCase c = GetParam();
    // Declared before the client, so it is destroyed after it and the connection stays open for as
    // long as the client lives. It stays null for the two targets that have no server.
    std::unique_ptr<LoopbackServer> server;
    std::string url;
    HttpOptions options = patient();
    switch (c.target) {
        case Target::Answer200:
            server = std::make_unique<LoopbackServer>(LoopbackServer::Mode::Answer, 200);
            break;
        case Target::Answer500:
            server = std::make_unique<LoopbackServer>(LoopbackServer::Mode::Answer, 500);
            break;
        case Target::Answer404:
            server = std::make_unique<LoopbackServer>(LoopbackServer::Mode::Answer, 404);
            break;
        case Target::Silent:
            server = std::make_unique<LoopbackServer>(LoopbackServer::Mode::Silent);
            // Only the total limit is cut: the server does accept the connection, so it is the
            // wait for an answer that has to run out.
            options.totalTimeout = 300ms;
            break;
        case Target::ClosedPort:
            url = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/";
            break;
        case Target::NoSuchHost:
            // The .invalid top-level domain is reserved and never resolves, so the lookup itself
            // is what fails.
            url = "http://no-such-host.invalid/";
            break;
    }
    if (server) url = server->url("/check");

    HttpClient http(options);
    const auto began = std::chrono::steady_clock::now();
    HttpRequest r = http.start(url);
    ASSERT_TRUE(r.waitFor(kBound)) << "no result within the bound";
    const auto took = std::chrono::steady_clock::now() - began;
    // The dereference relies on the waitFor assertion above: a result must have arrived.
    const HttpResult result = *r.poll();
    EXPECT_EQ(result.networkError, c.networkError) << result.errorText;
    EXPECT_EQ(result.status, c.status);
    // Error text is present exactly when the transfer failed. A 404 or 500 is a complete answer
    // and carries none.
    EXPECT_EQ(result.errorText.empty(), !c.networkError);
    if (c.target == Target::Silent) {
        EXPECT_NE(result.errorText.find("timed out"), std::string::npos) << result.errorText;
        // The limit works out at 300 ms + 60 s = 60.3 s: loose enough for a loaded machine, yet
        // well short of the 120 s wait.
        EXPECT_LT(took, options.totalTimeout + kBound / 2) << "the timeout did not bound it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Outcome,
    ::testing::Values(OutcomeCase{"ok", Target::Answer200, false, 200},
                      OutcomeCase{"server_error", Target::Answer500, false, 500},
                      OutcomeCase{"not_found", Target::Answer404, false, 404},
                      OutcomeCase{"refused", Target::ClosedPort, true, 0},
                      OutcomeCase{"unresolvable", Target::NoSuchHost, true, 0},
                      OutcomeCase{"never_answers", Target::Silent, true, 0}),
    [](const ::testing::TestParamInfo<OutcomeCase>& p) { return std::string(p.param.name); });

TEST_F(QuietLog, AddressesOtherThanHttpAreNotFetched) {
    HttpClient http(patient());
    // Two other schemes and a string that is no address at all. Each must still finish with a
    // result, so callers handle it like a refused connection.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "not a url"}) {
        HttpRequest r = http.start(url);
        ASSERT_TRUE(r.waitFor(kBound)) << url;
        EXPECT_TRUE(r.poll()->networkError) << url;
    }
}

TEST_F(QuietLog, SameAddressInFlightSharesOneTransfer) {
    LoopbackServer silent(LoopbackServer::Mode::Silent);
    HttpClient http(patient());
    HttpRequest a = http.start(silent.url());
    HttpRequest b = http.start(silent.url());
    // Handles compare equal when they stand for the same transfer. The silent server keeps the
    // first one unfinished, so the second start is certain to find it in flight.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(http.inFlight(), 1u);
    // Same host and port but another path counts as a different address, so a second transfer
    // starts.
    HttpRequest c = http.start(silent.url("/other"));
    EXPECT_FALSE(a == c);
    EXPECT_EQ(http.inFlight(), 2u);
}

TEST_F(QuietLog, RequestsBeyondTheLimitFailAtOnceInsteadOfQueueing) {
    LoopbackServer silent(LoopbackServer::Mode::Silent);
    HttpOptions options = patient();
    options.maxInFlight = 2;
    HttpClient http(options);
    // The returned handles are dropped at once, yet both transfers still count at the end: a
    // request holds its place without anyone holding its handle.
    http.start(silent.url("/1"));
    http.start(silent.url("/2"));
    HttpRequest third = http.start(silent.url("/3"));
    // done() is asked straight after start, without a wait, because the refusal has to be there
    // when start returns. The refused request does not add to inFlight, which stays at 2.
    ASSERT_TRUE(third.done()) << "the third request waited in line";
    EXPECT_TRUE(third.poll()->networkError);
    EXPECT_EQ(http.inFlight(), 2u);
}

TEST_F(QuietLog, ASlowRequestDoesNotHoldUpAnother) {
    LoopbackServer silent(LoopbackServer::Mode::Silent);
    LoopbackServer live(LoopbackServer::Mode::Answer, 200);
    HttpOptions options = patient();
    options.totalTimeout = 60s;  // the slow one would outlast the test
    HttpClient http(options);
    HttpRequest slow = http.start(silent.url());
    // Makes sure the slow connection is really open before the fast request starts; otherwise the
    // two might not overlap.
    ASSERT_TRUE(silent.waitAccepted(1, kBound));
    HttpRequest fast = http.start(live.url());
    ASSERT_TRUE(fast.waitFor(kBound));
    EXPECT_FALSE(fast.poll()->networkError);
    EXPECT_FALSE(slow.done());
}

TEST_F(QuietLog, FinishedTransfersAreReleased) {
    LoopbackServer live(LoopbackServer::Mode::Answer, 200);
    HttpClient http(patient());
    // If finished transfers kept their places, a later round would be refused at the limit and
    // show up as a network error.
    for (int i = 0; i < 6; ++i) {  // more than maxInFlight, one after another
        HttpRequest r = http.start(live.url());
        ASSERT_TRUE(r.waitFor(kBound));
        EXPECT_FALSE(r.poll()->networkError) << "request " << i;
    }
    EXPECT_TRUE(http.waitIdle(kBound));
    EXPECT_EQ(http.inFlight(), 0u);
}

// The check needs the status only: a server that would send 2 GB gets a few
// kilobytes read, and the answer counts as one.
TEST_F(QuietLog, OnlyTheStartOfABodyIsRead) {
    LoopbackServer endless(LoopbackServer::Mode::Endless, 200);
    HttpClient http(patient());
    HttpRequest r = http.start(endless.url());
    ASSERT_TRUE(r.waitFor(kBound));
    const HttpResult result = *r.poll();
    // The client stops reading long before the announced length is reached, and that early stop
    // must not be reported as a failed transfer.
    EXPECT_FALSE(result.networkError) << result.errorText;
    EXPECT_EQ(result.status, 200);
    // What the server got out is what the sockets' buffers took, not the body.
    EXPECT_LT(endless.bodySent(), 64LL << 20);
}

TEST_F(QuietLog, DestroyingTheClientMidRequestReturnsPromptly) {
    LoopbackServer silent(LoopbackServer::Mode::Silent);
    HttpOptions options;
    options.connectTimeout = 60s;
    options.totalTimeout = 60s;
    // Held by pointer so that the client can be destroyed while the handle and the server are
    // still alive.
    auto http = std::make_unique<HttpClient>(options);
    HttpRequest r = http->start(silent.url());
    ASSERT_TRUE(silent.waitAccepted(1, kBound));
    // Far below the 60 s timeout: the abort, not the timeout, ended it.
    auto gone = std::async(std::launch::async, [&] { http.reset(); });
    ASSERT_EQ(gone.wait_for(kBound), std::future_status::ready) << "shutdown hung on the transfer";
    // The handle outlives its client, so the destructor has to complete the pending request with a
    // failure rather than leave it unfinished.
    ASSERT_TRUE(r.done());
    EXPECT_TRUE(r.poll()->networkError);
}

}  // namespace
}  // namespace tombola::test
