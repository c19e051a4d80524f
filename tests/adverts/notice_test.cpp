// The connection watch and its notice, against loopback only, and the help
// menu's links.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../engine/net/loopback_server.hpp"
#include "adverts/ayuda.hpp"
#include "adverts/publicidad_on.hpp"
#include "core/codes.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

struct NoticeTest : ::testing::Test {
    GameFixture f;
    PublicidadOn* watch = nullptr;

    void start(const std::string& deviceLanguage = "English") {
        // Timeouts far beyond what loopback needs on a loaded machine: only a
        // refused connection counts as no connection here.
        engine::HttpOptions patient;
        patient.connectTimeout = std::chrono::seconds(90);
        patient.totalTimeout = std::chrono::seconds(90);
        f.useHttp(patient);
        f.engine().setDeviceLanguage(deviceLanguage);
        f.key("SaveNumeroBolas", 1);
        f.load("juego");
        watch = f.component<PublicidadOn>();
        ASSERT_NE(watch, nullptr);
    }
    // Runs until the test request has gone out (game time, on the simulated
    // clock) and the watch has acted on its answer. The answer comes over a
    // real socket: it is waited for as an event, however long a loaded
    // machine takes (the bound only stops a hung test), never as a stretch of
    // time.
    void runTest() {
        ASSERT_TRUE(f.runUntil([&] { return !watch->mostraOn; }, 120));
        ASSERT_TRUE(f.http().waitIdle(std::chrono::minutes(3)));
        // The frames that hand the answer to the watch: it shows the notice
        // or arms the next test.
        ASSERT_TRUE(f.runUntil([&] { return watch->mostraOn || noticeShown(); }, 5));
    }
    bool noticeShown() { return watch->miCanva->shown; }
    std::string noticeText() { return f.find("TexAviso")->get<Text>()->content; }
};

TEST_F(NoticeTest, NoConnectionShowsTheNoticeFifteenSecondsInInTheDevicesLanguage) {
    start("Spanish");
    EXPECT_FALSE(noticeShown());
    ASSERT_NO_FATAL_FAILURE(runTest());
    // Fifteen seconds of the wall clock, whatever the game speed.
    EXPECT_NEAR(f.scene().time() / f.engine().timeScale(), 15.0, 0.2);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(noticeText().rfind("ATENCION: Esta App necesita", 0), 0u);
}

TEST_F(NoticeTest, ALiveServerShowsNoNoticeWhateverItsStatus) {
    for (int status : {200, 500}) {
        LoopbackServer server(LoopbackServer::Mode::Answer, status);
        f.config().network.connectionTestUrl = server.url();
        start();
        ASSERT_NO_FATAL_FAILURE(runTest());
        EXPECT_FALSE(noticeShown()) << status;
        EXPECT_TRUE(watch->mostraOn);
        EXPECT_NEAR(watch->tiempo, 60.0f, 0.5f) << "the next test a minute later";
    }
}

TEST_F(NoticeTest, DismissalAsksForABannerThenAFullScreenAdvertAndRearmsAtMostElevenTimes) {
    start("German");
    EXPECT_EQ(
        noticeText(),
        "ATTENTION: This App needs a data connection, otherwise the App may not work correctly.");
    ASSERT_NO_FATAL_FAILURE(runTest());
    ASSERT_TRUE(noticeShown());
    const auto before = f.adverts().counts();
    f.find("btnAvisoExit")->get<Button>()->press();
    EXPECT_FALSE(noticeShown());
    EXPECT_FLOAT_EQ(watch->tiempo, 25.0f);
    f.simulate(4.9);
    EXPECT_EQ(f.adverts().counts().bannerRequests, before.bannerRequests);
    f.simulate(0.2);
    EXPECT_EQ(f.adverts().counts().bannerRequests, before.bannerRequests + 1);
    f.simulate(1.8);
    EXPECT_EQ(f.adverts().counts().fullScreenLoads, before.fullScreenLoads);
    f.simulate(0.2);
    EXPECT_EQ(f.adverts().counts().fullScreenLoads, before.fullScreenLoads + 1);

    for (int i = 2; i <= 12; ++i) {
        watch->mostraOn = false;
        watch->AvisoExit();
        EXPECT_EQ(watch->mostraOn, i <= 11) << "dismissal " << i;
    }
}

TEST_F(NoticeTest, ItsCountdownRunsOnTheWallClockAtEveryGameSpeed) {
    start();
    f.engine().setTimeScale(4.0f);
    f.frames(600);  // ten real seconds, forty of game time
    EXPECT_NEAR(watch->tiempo, 5.0f, 0.1f);
    EXPECT_FALSE(noticeShown());
}

TEST_F(NoticeTest, AnEmptyAddressTurnsTheWatchOff) {
    f.config().network.connectionTestUrl.clear();
    start();
    f.frames(60 * 40);
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(watch->mostraOn) << "no request went out";
    EXPECT_FLOAT_EQ(watch->tiempo, 15.0f) << "nothing counts down";
}

TEST_F(NoticeTest, WaitsUntilTheDrawInProgressIsOver) {
    f.key("numeroVueltas", 1);
    start();
    f.simulate(7.5);  // the drum is filled and the buttons are in
    auto* bombo = f.component<Bombo>();
    auto* cuenco = f.component<Cuenco>();
    ASSERT_TRUE(bombo && cuenco);
    bombo->ActivarBombo();
    f.frames(30);
    ASSERT_TRUE(bombo->aniBombo->getBool("bombo")) << "the drum turns";
    watch->tiempo = 0.01f;  // the watch asks now, mid-draw
    ASSERT_TRUE(f.runUntil([&] { return !watch->mostraOn; }, 5));
    ASSERT_TRUE(f.http().waitIdle(std::chrono::milliseconds(15000)));
    bool shownMidDraw = false;
    ASSERT_TRUE(f.runUntil(
        [&] {
            const bool onItsWay = bombo->bolaDentro == 1 && cuenco->nombreLuz != bombo->ultimaBola;
            const bool drawing = onItsWay || bombo->bolaDentroOn == 1 ||
                                 (cuenco->moverOn != CarrierPhase::Idle &&
                                  cuenco->moverOn != CarrierPhase::AtCamera);
            if (noticeShown() && (drawing || bombo->aniBombo->getBool("bombo")))
                shownMidDraw = true;
            return noticeShown();
        },
        90));
    EXPECT_FALSE(shownMidDraw) << "the notice came up over the draw";
    EXPECT_EQ(Cuenco::cuentaBolas, 1) << "it came up once the ball was drawn";
    EXPECT_EQ(cuenco->moverOn, CarrierPhase::AtCamera) << "with the ball at rest before the camera";
}

TEST(HelpMenu, TogglesWithAClickAndOpensOnlyWebAddresses) {
    GameFixture f;
    f.key("SaveNumeroBolas", 1);
    f.keyFloat("SaveVolumenFx", 8.0f);
    f.load("juego");
    Object& panel = f.scene().create("ayuda");
    panel.add<Animator>().setBool("ayuda", false);
    panel.add<SoundSource>(Clip::silent("click", 0.05), 1.0f);
    auto& help = panel.add<Ayuda>();
    f.scene().flushAwake();
    help.CerrarMenu();
    EXPECT_EQ(f.audio().playLog().countForSource("ayuda"), 0u)
        << "closing a closed panel makes no click";
    help.SacarMenu();
    EXPECT_TRUE(panel.get<Animator>()->getBool("ayuda"));
    EXPECT_FLOAT_EQ(panel.get<SoundSource>()->volume(), 7.5f);
    help.SacarMenu();
    EXPECT_FALSE(panel.get<Animator>()->getBool("ayuda"));
    EXPECT_EQ(f.audio().playLog().countForSource("ayuda"), 2u);

    help.AbrirURL("javascript:alert(1)");
    help.AbrirURL("file:///etc/passwd");
    help.AbrirURL("https://example.com/help");
    help.UrlAppNueva();
    ASSERT_EQ(f.links().opened().size(), 2u);
    EXPECT_EQ(f.links().opened()[0], "https://example.com/help");
    EXPECT_EQ(f.links().opened()[1], f.config().links.storePage);
}

}  // namespace
}  // namespace tombola::test

namespace tombola::test {
namespace {

TEST(HouseAdverts, TheBannerStandsAtTheTopAndAnAdvertTurnShowsTheFullScreenAdvert) {
    GameFixture f;
    f.key("SaveNumeroBolas", 1);
    f.load("juego");
    f.frames(5);  // the service reports ready, loads, and serves the banner
    auto drawn = [&](const char* layer) { return f.find(layer)->get<Layer>()->shown; };
    EXPECT_TRUE(drawn("bannerPublicidad"));
    EXPECT_FALSE(drawn("pantallaPublicidad"));
    f.store().setInt("Publicidad", code(AdvertGate::Requested));
    f.frames(2);
    EXPECT_EQ(f.store().getInt("Publicidad"), code(AdvertGate::TurnOver));
    EXPECT_TRUE(drawn("pantallaPublicidad")) << "the turn shows the loaded advert";
    ASSERT_TRUE(f.find("btnCerrarPublicidad")->get<Button>()->press());
    f.frames(1);
    EXPECT_FALSE(drawn("pantallaPublicidad"));
}

TEST(HouseAdverts, AServiceThatCannotLoadShowsNothingAndTheGateStillOpens) {
    GameFixture f;
    f.adverts().setFailLoads(true);
    f.key("SaveNumeroBolas", 1);
    f.load("juego");
    f.frames(5);
    f.store().setInt("Publicidad", code(AdvertGate::Requested));
    f.frames(2);
    EXPECT_EQ(f.store().getInt("Publicidad"), code(AdvertGate::TurnOver));
    EXPECT_FALSE(f.find("pantallaPublicidad")->get<Layer>()->shown);
}

}  // namespace
}  // namespace tombola::test
