// FrameWaiter and the awaited GET: a sequence parked on a condition resumes on
// the main thread in the first frame after the condition holds, and a
// sequence that ends while parked is forgotten.

#include "engine/net/frame_waiter.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "../core/engine_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/net/http_client.hpp"
#include "loopback_server.hpp"

namespace tombola::test {
namespace {

using namespace engine;
using namespace std::chrono_literals;

class Waiter : public Component {
    TOMBOLA_COMPONENT(Waiter)
  public:
    std::optional<uint64_t> resumedAt;  // scene frame of the resumption
    std::optional<HttpResult> result;
    std::thread::id resumedOn;

    Task Until(FrameWaiter& frames, const bool& flag) {
        co_await frames.until([&flag] { return flag; });
        resumedAt = scene().frame();
    }
    Task Fetch(HttpClient& http, std::string url) {
        result = co_await http.get(url);
        resumedAt = scene().frame();
        resumedOn = std::this_thread::get_id();
    }
};

struct FrameWaiterTest : ::testing::Test, EngineFixture {
    Waiter* waiter = nullptr;
    Object* holder = nullptr;
    void SetUp() override {
        load([this](Scene& s) {
            holder = &s.create("holder");
            waiter = &holder->add<Waiter>();
        });
    }
};

TEST_F(FrameWaiterTest, ResumesInTheFirstFrameAfterTheConditionHolds) {
    FrameWaiter waits(engine());
    bool flag = false;
    waiter->startSequence("w", waiter->Until(waits, flag));
    frames(5);
    EXPECT_FALSE(waiter->resumedAt) << "resumed before its condition held";
    EXPECT_EQ(waits.waiting(), 1u);
    flag = true;
    const uint64_t next = scene().frame() + 1;
    frames(1);
    ASSERT_TRUE(waiter->resumedAt);
    EXPECT_EQ(*waiter->resumedAt, next);
    EXPECT_EQ(waits.waiting(), 0u);
}

TEST_F(FrameWaiterTest, AConditionAlreadyTrueDoesNotSuspend) {
    FrameWaiter waits(engine());
    bool flag = true;
    const uint64_t now = scene().frame();
    waiter->startSequence("w", waiter->Until(waits, flag));
    ASSERT_TRUE(waiter->resumedAt);
    EXPECT_EQ(*waiter->resumedAt, now);
}

TEST_F(FrameWaiterTest, CancelledOrDestroyedWaitsAreForgotten) {
    FrameWaiter waits(engine());
    bool flag = false;
    waiter->startSequence("w", waiter->Until(waits, flag));
    frames(1);
    waiter->cancelSequence("w");
    EXPECT_EQ(waits.waiting(), 0u);

    waiter->startSequence("w", waiter->Until(waits, flag));
    EXPECT_EQ(waits.waiting(), 1u);
    scene().destroy(*holder);
    frames(2);
    EXPECT_EQ(waits.waiting(), 0u);
    flag = true;
    frames(2);  // must not touch the ended sequence
}

TEST_F(FrameWaiterTest, ASceneLoadEndsTheWait) {
    FrameWaiter waits(engine());
    bool flag = false;
    waiter->startSequence("w", waiter->Until(waits, flag));
    engine().loadSceneNow("t");  // the old scene and its sequences end
    EXPECT_EQ(waits.waiting(), 0u);
    flag = true;
    frames(2);
}

TEST_F(FrameWaiterTest, WaiterGoneBeforeTheSequenceIsHarmless) {
    bool flag = false;
    {
        FrameWaiter waits(engine());
        waiter->startSequence("w", waiter->Until(waits, flag));
    }
    frames(2);
    waiter->cancelSequence("w");
    frames(1);
    EXPECT_FALSE(waiter->resumedAt);
}

struct AwaitedGet : FrameWaiterTest {
    Log::Sink previous;
    void SetUp() override {
        FrameWaiterTest::SetUp();
        previous = Log::setSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override { Log::setSink(std::move(previous)); }
};

TEST_F(AwaitedGet, ResultArrivesOnTheMainThreadInALaterFrame) {
    LoopbackServer live(LoopbackServer::Mode::Answer, 500);
    HttpOptions o;
    // Generous bounds: a loaded machine must not turn a live answer into a timeout.
    o.connectTimeout = 60000ms;
    o.totalTimeout = 60000ms;
    HttpClient http(engine(), o);
    waiter->startSequence("get", waiter->Fetch(http, live.url()));
    // On a loaded machine the answer can be in before the sequence first
    // looks; then it does not park, as with a condition already true. A
    // parked sequence is resumed by a frame and nothing else.
    const bool parked = !waiter->result;
    ASSERT_TRUE(http.waitIdle(120s));
    if (parked) {
        EXPECT_FALSE(waiter->result) << "resumed off the frame loop";
    }
    // The worker's last word may still be landing on a loaded machine: a few
    // frames at most, never a sleep.
    for (int i = 0; i < 120 && !waiter->result; ++i) frames(1);
    ASSERT_TRUE(waiter->result);
    EXPECT_FALSE(waiter->result->networkError);
    EXPECT_EQ(waiter->result->status, 500);
    EXPECT_EQ(waiter->resumedOn, std::this_thread::get_id());
}

TEST_F(AwaitedGet, FailureArrivesTheSameWay) {
    HttpOptions o;
    o.connectTimeout = 2000ms;
    o.totalTimeout = 2000ms;
    HttpClient http(engine(), o);
    waiter->startSequence(
        "get", waiter->Fetch(
                   http, "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/"));
    ASSERT_TRUE(http.waitIdle(120s));
    for (int i = 0; i < 120 && !waiter->result; ++i) frames(1);
    ASSERT_TRUE(waiter->result);
    EXPECT_TRUE(waiter->result->networkError);
}

TEST_F(AwaitedGet, ClientGoneMidRequestResumesWithAFailure) {
    LoopbackServer silent(LoopbackServer::Mode::Silent);
    auto http = std::make_unique<HttpClient>(engine());
    waiter->startSequence("get", waiter->Fetch(*http, silent.url()));
    ASSERT_TRUE(silent.waitAccepted(1, 120s));
    http.reset();
    frames(1);
    ASSERT_TRUE(waiter->result);
    EXPECT_TRUE(waiter->result->networkError);
}

}  // namespace
}  // namespace tombola::test
