// Every screen state at every window size callers have, laid out headless
// and read as a caller sees it: each touch control inside the window, large
// enough for a finger and clear of the others, each text readable and clear
// of the others, and the presented ball large. A fault names its control.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "menu/inicio.hpp"
#include "menu/teclado.hpp"
#include "record/historial.hpp"
#include "scenes/history_games.hpp"
#include "scenes/layout_audit.hpp"
#include "support/game_fixture.hpp"

using namespace tombola;
using namespace tombola::engine;

namespace {

// A window size in density-independent pixels, handed to ScreenMetrics as its width and height.
struct Size {
    float w, h;
};
// Both orientations are covered, and 412x915 and 820x1180 come back turned on their side, so a
// layout that holds only one way up fails at the other. Every state runs at each entry, so a size
// added here costs one more game start per state.
const Size kSizes[] = {{360, 640},  {390, 844},  {412, 915},   {915, 412},  {820, 1180},
                       {1180, 820}, {1280, 720}, {1920, 1080}, {2560, 1080}};

// One screen to audit. The name labels the failures, goes into the store folder's name and, with
// its dashes turned to underscores, becomes the test's name, so it must be unique.
struct State {
    const char* name;
    const char* scene;
    // Runs once the scene has loaded and leaves the screen as it is to be measured.
    std::function<void(test::GameFixture&)> reach;
    // Being set is also the switch that gives the game a store file.
    std::function<void(test::GameFixture&)> before = {};  // on a store file, before the scene loads
};

// Presses a button by its object's name, then simulates a second so that what the press opened has
// time to finish moving. A failed assertion returns from this helper alone; the calling state goes
// on with its next step.
void press(test::GameFixture& g, const char* name) {
    Object* o = g.find(name);
    ASSERT_NE(o, nullptr) << name;
    Button* b = o->get<Button>();
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->press()) << name << " did not take the press";
    g.simulate(1.0);
}

// Raises an overlay without the event behind it. The object's active flag and its layer's shown
// flag are separate switches, so both are set where there is a Layer.
void showLayer(test::GameFixture& g, const char* name) {
    Object* o = g.find(name);
    ASSERT_NE(o, nullptr) << name;
    o->setActive(true);
    if (auto* layer = o->get<Layer>()) layer->shown = true;
}

// The game with its buttons up: the drum filled, the camera in place.
void gameReady(test::GameFixture& g) {
    // The wait ends as soon as the animator's integer reaches 1, and fails if the limit of 30 runs
    // out first.
    ASSERT_TRUE(g.runUntil(
        [&] {
            auto* a = g.find("botones")->get<Animator>();
            return a->getInteger("botones") >= 1;
        },
        30));
    g.simulate(1.5);
}

// Goes one step past gameReady: starts the drum and stops when the ball's carrier reports
// AtCamera, so the audit catches the ball where it is presented. The limit is longer because the
// spin has to run first.
void presented(test::GameFixture& g) {
    gameReady(g);
    g.component<Bombo>()->ActivarBombo();
    ASSERT_TRUE(
        g.runUntil([&] { return g.component<Cuenco>()->moverOn == CarrierPhase::AtCamera; }, 120));
}

// Needs games on record for row 0 to exist, so the states that use it set gamesOnRecord as their
// before step.
void openNewestGame(test::GameFixture& g) {
    press(g, "filaHist0");
    ASSERT_TRUE(g.find("detalleHist")->activeSelf());
}

// Built on the first call and shared by the test body and the name generator, so an index means
// the same state in both. The range at the foot of the file counts these entries: a state added
// here runs only once the end of that range is raised.
const std::vector<State>& states() {
    static const std::vector<State> all = {
        {"menu", "inicio", [](test::GameFixture& g) { g.simulate(1.0); }},
        {"menu-parity", "inicio", [](test::GameFixture& g) { press(g, "btn75"); }},
        {"menu-flags", "inicio", [](test::GameFixture& g) { press(g, "banderas"); }},
        {"help", "inicio", [](test::GameFixture& g) { press(g, "btnAyuda"); }},
        {"lottery", "inicio",
         [](test::GameFixture& g) {
             g.component<Inicio>()->Loteria();
             g.simulate(1.0);
         }},
        {"keypad", "inicio",
         [](test::GameFixture& g) {
             g.component<Teclado>()->SacarTeclado();
             g.simulate(1.0);
         }},
        {"letters", "inicio",
         [](test::GameFixture& g) {
             g.component<Teclado>()->SacarTeclado();
             g.component<Inicio>()->BtnAjusteAbc();
             g.simulate(1.0);
         }},
        {"ball-colour", "inicio",
         [](test::GameFixture& g) {
             g.component<Teclado>()->SacarTeclado();
             g.simulate(0.5);
             press(g, "btnCustom");
         }},
        {"game", "juego", gameReady},
        {"game-presented", "juego", presented},
        {"game-menu", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             press(g, "btnMenu");
         }},
        {"game-read-back", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             press(g, "btnMenu");
             g.find("banderas")->setActive(true);
         }},
        {"game-volume", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             press(g, "btnVolumen");
         }},
        {"game-menu-volume", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             press(g, "btnMenu");
             press(g, "btnVolumen");
         }},
        {"game-clock", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             press(g, "btnTimeShow");
         }},
        {"game-drum-colours", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             // The button shows with the bar-grid drum, so it is made active by hand before it is
             // pressed.
             g.find("btnColor")->setActive(true);
             press(g, "btnColor");
         }},
        {"game-last-ten", "juego",
         [](test::GameFixture& g) {
             g.key(keys::SavePanel, 1);
             presented(g);
         }},
        {"game-restart-sign", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             press(g, "btnAtras");
         }},
        {"game-over", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             g.find("texNewGame")->setActive(true);
         }},
        {"game-advert", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             showLayer(g, "pantallaPublicidad");
             showLayer(g, "bannerPublicidad");
         }},
        {"game-notice", "juego",
         [](test::GameFixture& g) {
             gameReady(g);
             showLayer(g, "avisoConexion");
         }},
        {"menu-notice", "inicio", [](test::GameFixture& g) { showLayer(g, "avisoConexion"); }},
        {"history", "historial", [](test::GameFixture& g) { g.simulate(0.5); },
         test::gamesOnRecord},
        {"history-empty", "historial", [](test::GameFixture& g) { g.simulate(0.5); }},
        {"history-game", "historial", openNewestGame, test::gamesOnRecord},
        {"history-game-turned", "historial",
         [](test::GameFixture& g) {
             // Where every column fits, the next button is hidden and this state measures the same
             // screen as history-game.
             openNewestGame(g);
             // The next few columns where not all are shown at once.
             if (Object* next = g.find("btnHistVistaSiguiente"); next && next->activeInHierarchy())
                 press(g, "btnHistVistaSiguiente");
         },
         test::gamesOnRecord},
        {"history-exported", "historial",
         [](test::GameFixture& g) {
             openNewestGame(g);
             // What an export says, at its longest: where the file went.
             g.find("texHistEstado")->get<Text>()->content =
                 "Exported to /home/caller/Documents/tombola-game-19-20260320-200000.json";
         },
         test::gamesOnRecord},
    };
    return all;
}

class LayoutCheck : public ::testing::TestWithParam<size_t> {};

}  // namespace

// Each size gets a game of its own, so nothing reached at one size carries over to the next.
// Layout faults are non-fatal failures and are listed together for every size, while a scene that
// does not load ends the test at once.
TEST_P(LayoutCheck, EverySizeKeepsTheRules) {
    const State& st = states()[GetParam()];
    TextRasterizer text;
    ASSERT_TRUE(text.ready()) << "no font to measure texts with";
    // The games on record live in a store file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tombola-layout-" + std::to_string(::getpid()) + "-" + st.name);
    for (const Size& size : kSizes) {
        // The same seed at every size keeps the draws alike, so a difference between two sizes
        // comes from the layout.
        app::HeadlessGame::Options options = app::HeadlessGame::Options::seeded(3);
        if (st.before) {
            // Emptied again for each size; otherwise the games recorded for the previous size
            // would still be in the list.
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            options.storeFile = dir / "settings.db";
        }
        test::GameFixture g(options);
        g.key(keys::SaveNumeroBolas, 1);
        ScreenMetrics m;
        m.width = size.w;
        m.height = size.h;
        // Set before the load, so the scene starts out at this size.
        g.engine().setScreen(m);
        if (st.before) st.before(g);
        ASSERT_TRUE(g.load(st.scene));
        st.reach(g);
        // Some states change objects directly as their last act; this frame lets those changes
        // take effect before anything is measured.
        g.frame();
        const std::string where = std::string(st.name) + " at " +
                                  std::to_string(static_cast<int>(size.w)) + "x" +
                                  std::to_string(static_cast<int>(size.h)) + ": ";
        test::LayoutAudit audit = test::auditLayout(g.scene(), m, text);
        // An empty screen has no faults either, so it has to be caught separately.
        EXPECT_FALSE(audit.items.empty()) << where << "nothing on screen";
        for (const std::string& fault : audit.faults) ADD_FAILURE() << where << fault;
        // The ball must reach a quarter of the shorter side: 90 dip at 360x640, 103 dip at
        // 915x412. With no ball shown the measure is 0 and fails too.
        if (std::string(st.name) == "game-presented" || std::string(st.name) == "game-last-ten") {
            const float ball = test::presentedBallDip(g.scene(), m);
            EXPECT_GE(ball, 0.25f * std::min(size.w, size.h))
                << where << "the presented ball is " << ball << " dip tall";
        }
    }
    if (st.before) std::filesystem::remove_all(dir);
}

// The end is exclusive: 0 to 27 runs indexes 0 to 26.
INSTANTIATE_TEST_SUITE_P(States, LayoutCheck, ::testing::Range<size_t>(0, 27),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             std::string n = states()[i.param].name;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so game-menu-volume becomes game_menu_volume.
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });
