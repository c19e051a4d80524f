// The house advert service: the ready report, the full-screen flow (load,
// ready, show, dismiss or close by itself), loads that fail silently, the
// banner, and the content format.

#include "engine/adverts/house_advert_service.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace tombola::test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Each unit has two adverts with different texts, so a test can tell which one a load picked and
// see the order wrap on a third load.
constexpr const char* kContent =
    "house-banner: banner one\n"
    "house-banner: banner two\n"
    "house-fullscreen: full one\n"
    "house-fullscreen: full two\n";

// Swaps in a sink that drops everything and keeps the sink that setSink hands back, then restores
// it on destruction. Restoring matters because the sink is shared by the whole process and later
// tests would otherwise stay silent.
struct QuietLog {
    Log::Sink previous = Log::setSink([](LogLevel, std::string_view) {});
    ~QuietLog() { Log::setSink(std::move(previous)); }
};

// A service set up with its own account and updated once, so it is ready.
struct Adverts : ::testing::Test {
    // Has to stay the first member. Members are built in declaration order, so the sink is already
    // replaced when the content for the service is parsed, and it is put back only after the
    // service is destroyed.
    QuietLog quiet;
    HouseAdvertService service{HouseAdvertContent::parse(kContent, "test"), options()};
    static HouseAdvertService::Options options() {
        HouseAdvertService::Options o;
        // Only the closing time is set here. The load time keeps its default, which the tests
        // below expect to pass within one update of 1/60 s.
        o.autoCloseSeconds = 2.0;
        return o;
    }
    // Initializing alone does not make the service ready, because readiness is reported from an
    // update. Without the update here, the loads in the tests would be asked for too early and
    // come to nothing.
    void SetUp() override {
        service.initialize("house-account", [] {});
        service.update(0.5);
    }
    // Advances the service in equal steps until s is covered. The 1e-9 keeps rounding in t from
    // adding an extra step: seconds(1.5) runs at t = 0, 0.5 and 1.0 and stops at 1.5. A length
    // that is not a multiple of the step is rounded up, so 1.2 also runs three updates.
    void seconds(double s, double step = 0.5) {
        for (double t = 0; t + 1e-9 < s; t += step) service.update(step);
    }
};

TEST(AdvertsSetUp, ReadyIsReportedOnceFromALaterUpdate) {
    QuietLog quiet;
    HouseAdvertService service(HouseAdvertContent::builtIn());
    int reports = 0;
    service.initialize("house-account", [&] { ++reports; });
    EXPECT_EQ(reports, 0) << "reported from inside initialize";
    service.update(1.0 / 60);
    EXPECT_EQ(reports, 1);
    service.update(1.0 / 60);
    // Initializing again once the report has gone out must not bring a second one, so the counter
    // stays at 1 even though a new callback was passed and another update follows.
    service.initialize("house-account", [&] { ++reports; });
    service.update(1.0 / 60);
    EXPECT_EQ(reports, 1);
}

TEST(AdvertsSetUp, WhatTheReadyReportAsksForLoads) {
    QuietLog quiet;
    HouseAdvertService service(HouseAdvertContent::builtIn());
    // The callback calls back into the service while its update is still running, so requests made
    // at that moment have to be kept. The first update below delivers the report and the second
    // leaves time for both requests to finish.
    service.initialize("house-account", [&] {
        service.loadFullScreen("house-fullscreen");
        service.requestBanner("house-banner");
    });
    service.update(1.0 / 60);
    service.update(1.0 / 60);
    EXPECT_TRUE(service.isFullScreenReady());
    EXPECT_TRUE(service.view().bannerVisible);
}

TEST(AdvertsSetUp, AForeignAccountIsNeverReady) {
    QuietLog quiet;
    HouseAdvertService service(HouseAdvertContent::builtIn());
    int reports = 0;
    // Any account other than the expected one leaves the service unready: ten updates bring no
    // report, and the full-screen load asked for meanwhile never completes.
    service.initialize("ca-app-pub-123", [&] { ++reports; });
    service.loadFullScreen("house-fullscreen");
    for (int i = 0; i < 10; ++i) service.update(1.0 / 60);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(service.isFullScreenReady());
}

TEST_F(Adverts, FullScreenLoadsThenShowsUntilDismissed) {
    service.loadFullScreen("house-fullscreen");
    EXPECT_FALSE(service.isFullScreenReady()) << "a load finishes in the background";
    service.update(1.0 / 60);
    ASSERT_TRUE(service.isFullScreenReady());
    EXPECT_FALSE(service.view().fullScreenVisible);

    service.showFullScreen();
    AdvertView v = service.view();
    EXPECT_TRUE(v.fullScreenVisible);
    EXPECT_EQ(v.fullScreenText, "full one");
    EXPECT_FALSE(service.isFullScreenReady()) << "a shown advert is used up";

    service.dismissFullScreen();
    EXPECT_FALSE(service.view().fullScreenVisible);
    EXPECT_EQ(service.counts().fullScreenShows, 1);
}

TEST_F(Adverts, FullScreenClosesItselfAfterItsRealSeconds) {
    service.loadFullScreen("house-fullscreen");
    service.update(1.0 / 60);
    service.showFullScreen();
    seconds(1.5);
    EXPECT_TRUE(service.view().fullScreenVisible);
    // Three steps of 0.5 s leave 2.0 - 1.5 = 0.5, and these values are exact in binary. The next
    // step brings the remainder to exactly zero, which already counts as closed.
    EXPECT_DOUBLE_EQ(service.view().fullScreenSecondsLeft, 0.5);
    service.update(0.5);
    EXPECT_FALSE(service.view().fullScreenVisible) << "still up after 2 s";
}

TEST_F(Adverts, ShowingWithNothingReadyDoesNothing) {
    service.showFullScreen();
    EXPECT_FALSE(service.view().fullScreenVisible);
    // Without an update the load is still pending, so this second show is ignored as well. The
    // show counter stays at 0, which means it counts adverts put on screen and not calls.
    service.loadFullScreen("house-fullscreen");
    service.showFullScreen();  // still loading
    EXPECT_FALSE(service.view().fullScreenVisible);
    EXPECT_EQ(service.counts().fullScreenShows, 0);
}

TEST_F(Adverts, EachLoadBringsTheNextAdvertOfTheUnit) {
    std::vector<std::string> shown;
    // Each round runs the whole cycle, and the text is read between show and dismiss, while the
    // advert is up. With two adverts in the unit, the third round wraps back to the first.
    for (int i = 0; i < 3; ++i) {
        service.loadFullScreen("house-fullscreen");
        service.update(1.0 / 60);
        service.showFullScreen();
        shown.push_back(service.view().fullScreenText);
        service.dismissFullScreen();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"full one", "full two", "full one"}));
}

TEST_F(Adverts, ANewLoadReplacesTheLoadedOne) {
    service.loadFullScreen("house-fullscreen");
    service.update(1.0 / 60);
    ASSERT_TRUE(service.isFullScreenReady());
    // Making the second load fail separates two behaviours: if the loaded advert were kept until
    // its replacement arrived, it would still be ready here. It is dropped as soon as the new load
    // is asked for, and the failure does not bring it back.
    service.setFailLoads(true);
    service.loadFullScreen("house-fullscreen");
    EXPECT_FALSE(service.isFullScreenReady());
    service.update(1.0 / 60);
    EXPECT_FALSE(service.isFullScreenReady());
}

TEST(AdvertsTiming, ALoadTakesItsConfiguredRealTime) {
    QuietLog quiet;
    HouseAdvertService::Options o;
    o.loadSeconds = 1.0;
    HouseAdvertService service(HouseAdvertContent::builtIn(), o);
    service.initialize("house-account", [] {});
    // Makes the service ready before the load starts, so this 0.1 s is not part of the load time.
    // The two later steps add up to exactly 1.0 s, and reaching the configured time is enough to
    // finish.
    service.update(0.1);
    service.loadFullScreen("house-fullscreen");
    service.update(0.5);
    EXPECT_FALSE(service.isFullScreenReady());
    service.update(0.5);
    EXPECT_TRUE(service.isFullScreenReady());
}

// The ways a full-screen load can come to nothing. The parameterized test below turns each value
// into a different setup and expects the same outcome from all of them.
enum class Failure { Injected, UnknownUnit, NoContent, NotReadyYet };

struct FailCase {
    const char* name;
    Failure failure;
};

class FailedLoad : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailedLoad, StaysNotReadyAndShowsNothing) {
    QuietLog quiet;
    const Failure f = GetParam().failure;
    // For NoContent the text parses properly but holds only a banner, so the full-screen unit is
    // known by name and has no advert to give.
    HouseAdvertService service(f == Failure::NoContent
                                   ? HouseAdvertContent::parse("house-banner: only a banner\n", "t")
                                   : HouseAdvertContent::builtIn());
    service.initialize("house-account", [] {});
    // For NotReadyYet this update is skipped, so the load is asked for before the service is
    // ready. The five updates further down do make it ready, yet the early load stays lost: it is
    // not queued for later.
    if (f != Failure::NotReadyYet) service.update(1.0 / 60);
    if (f == Failure::Injected) service.setFailLoads(true);
    service.loadFullScreen(f == Failure::UnknownUnit ? "ca-app-pub-3940256099942544/1033173712"
                                                     : "house-fullscreen");
    for (int i = 0; i < 5; ++i) service.update(1.0 / 60);
    EXPECT_FALSE(service.isFullScreenReady());
    service.showFullScreen();
    EXPECT_FALSE(service.view().fullScreenVisible);
    // The counter goes up on each request, whatever becomes of it, so it cannot be used to count
    // adverts that arrived.
    EXPECT_EQ(service.counts().fullScreenLoads, 1) << "the load was still asked for";
}

INSTANTIATE_TEST_SUITE_P(Table, FailedLoad,
                         ::testing::Values(FailCase{"injected", Failure::Injected},
                                           FailCase{"unknown_unit", Failure::UnknownUnit},
                                           FailCase{"no_content", Failure::NoContent},
                                           FailCase{"before_ready", Failure::NotReadyYet}),
                         [](const ::testing::TestParamInfo<FailCase>& p) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, so new table entries have to keep to them.
                             return std::string(p.param.name);
                         });

TEST_F(Adverts, BannerAppearsAndANewRequestReplacesIt) {
    service.requestBanner("house-banner");
    EXPECT_FALSE(service.view().bannerVisible);
    service.update(1.0 / 60);
    EXPECT_TRUE(service.view().bannerVisible);
    EXPECT_EQ(service.view().bannerText, "banner one");

    // The old banner is hidden by the request itself, leaving a gap until the next update. The
    // replacement is the unit's second text, so banners rotate in the same way as full-screen
    // adverts.
    service.requestBanner("house-banner");
    EXPECT_FALSE(service.view().bannerVisible) << "the old banner goes at once";
    service.update(1.0 / 60);
    EXPECT_EQ(service.view().bannerText, "banner two");
    EXPECT_EQ(service.counts().bannerRequests, 2);
}

// The first banner is really up before loads start failing. The failed request then clears both
// the visible flag and the text, and does not fall back to the banner it replaced.
TEST_F(Adverts, FailedBannerRequestLeavesNoBanner) {
    service.requestBanner("house-banner");
    service.update(1.0 / 60);
    service.setFailLoads(true);
    service.requestBanner("house-banner");
    service.update(1.0 / 60);
    EXPECT_FALSE(service.view().bannerVisible);
    EXPECT_TRUE(service.view().bannerText.empty());
}

struct ContentCase {
    const char* name;
    const char* text;
    size_t banners;
    size_t fullScreens;
    size_t warnings;
};

class Content : public ::testing::TestWithParam<ContentCase> {};

TEST_P(Content, ReadsUnitAndTextLines) {
    const ContentCase& c = GetParam();
    size_t warnings = 0;
    // Counts each message above or below Info as one warning. The sink refers to a local variable,
    // so the previous sink must be restored before this function returns; that is done right after
    // parsing, ahead of the checks.
    auto previous = Log::setSink(
        [&](LogLevel level, std::string_view) { warnings += level != LogLevel::Info; });
    const HouseAdvertContent content = HouseAdvertContent::parse(c.text, "t");
    Log::setSink(std::move(previous));
    EXPECT_EQ(content.adverts("house-banner").size(), c.banners);
    EXPECT_EQ(content.adverts("house-fullscreen").size(), c.fullScreens);
    EXPECT_EQ(warnings, c.warnings);
}

// A line is split at its first colon, so "Note: this" keeps its own colon. In both_units, a
// carriage return, a missing space after the colon and a missing final newline are all accepted.
// Each malformed line costs one warning and is skipped, and reading goes on with the next:
// no_colon still yields one banner.
INSTANTIATE_TEST_SUITE_P(
    Table, Content,
    ::testing::Values(ContentCase{"empty", "", 0, 0, 0},
                      ContentCase{"comments_and_blanks", "# a comment\n\n   \n", 0, 0, 0},
                      ContentCase{"both_units",
                                  "house-banner: a\nhouse-fullscreen: b\r\nhouse-banner:c", 2, 1,
                                  0},
                      ContentCase{"colon_in_text", "house-banner: Note: this\n", 1, 0, 0},
                      ContentCase{"no_colon", "just text\nhouse-banner: a\n", 1, 0, 1},
                      ContentCase{"no_unit", ": text\n", 0, 0, 1},
                      ContentCase{"no_text", "house-banner:   \n", 0, 0, 1},
                      ContentCase{"space_in_unit", "house banner: a\n", 0, 0, 1}),
    [](const ::testing::TestParamInfo<ContentCase>& p) { return std::string(p.param.name); });

TEST(ContentFile, MissingFileFallsBackToTheBuiltInAdverts) {
    QuietLog quiet;
    const HouseAdvertContent content = HouseAdvertContent::load("/nonexistent/tombola/house.txt");
    EXPECT_FALSE(content.adverts("house-banner").empty());
    EXPECT_FALSE(content.adverts("house-fullscreen").empty());
}

TEST(ContentFile, ReadsTheFile) {
    std::string tmpl = (fs::temp_directory_path() / "tombola-adverts-XXXXXX").string();
    // mkdtemp writes the real name over the six X characters in place, so it needs a mutable
    // buffer, and tmpl holds the created directory afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path file = fs::path(tmpl) / "house.txt";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before load opens the file.
    std::ofstream(file) << "house-fullscreen: from the file\n";
    const HouseAdvertContent content = HouseAdvertContent::load(file);
    fs::remove_all(tmpl);
    EXPECT_EQ(content.adverts("house-fullscreen"), std::vector<std::string>{"from the file"});
    // A file that can be read replaces the built-in adverts entirely. Units it leaves out stay
    // empty and are not filled from the defaults.
    EXPECT_TRUE(content.adverts("house-banner").empty());
}

TEST(ContentFile, TheShippedFileHasAdvertsForTheDefaultUnits) {
    const HouseAdvertContent content =
        HouseAdvertContent::load(TOMBOLA_SOURCE_DIR "/assets/adverts/house.txt");
    EXPECT_GE(content.adverts("house-banner").size(), 2u);
    EXPECT_GE(content.adverts("house-fullscreen").size(), 2u);
}

}  // namespace
}  // namespace tombola::test
