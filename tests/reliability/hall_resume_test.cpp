// The hall display after a crash: the binary plays a 75-ball game with the
// column letters and is killed with SIGKILL once some balls are drawn; the
// game resumed from that store, with the hall attached, shows exactly the
// stored draw from its first frame, the game's own lights and panel once
// they are rebuilt, and the next ball on the frame it is counted.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/headless_game.hpp"
#include "app_process.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/gfx/picture_name.hpp"
#include "engine/ui/image.hpp"
#include "hall/hall_layout.hpp"
#include "hall/hall_source.hpp"
#include "support/hall/hall_view.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;
using hall::HallLayout;

TEST(HallAfterAKill, ShowsTheStoredDrawOfTheResumedGame) {
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-hall-kill-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path store = dir / "s.db", script = dir / "play.scn";
    std::ofstream(script)
        << "key SaveNumeroBolas = 1\nkey SaveLetra = 1\nkey SaveVelocidad = 2.0\nload juego\n"
           "wait 6.5\ncall Toque.BotonAutomatico\n"
           "wait-until field Cuenco.cuentaBolas >= 4 within 900\nprint \"counted\"\nwait 3600\n";
    {
        bench::AppProcess game(TOMBOLA_BINARY, script, store, 21);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.waitForOutput("counted", 600)) << game.wait(1).output;
        game.kill(SIGKILL);
        EXPECT_TRUE(game.wait(30).signalled);
    }

    app::HeadlessGame f(app::HeadlessGame::Options{22, store, 1.0 / 60.0, false, false});
    hall::HallSource source(f.engine());
    const StoredDraw stored = StoredDraw::of(f.store());
    ASSERT_GE(stored.count, 4);
    ASSERT_EQ(static_cast<int>(stored.drawn.size()), stored.count);
    f.key(std::string(keys::SaveContinuar), 1);
    f.load("juego");
    HallView view = HallView::of(HallLayout::build(source.refresh(), 1920, 1080));
    EXPECT_EQ(view.lit, stored.drawn) << "the first frame of the resumed game";
    EXPECT_EQ(view.count, std::to_string(stored.count) + " / 75");
    EXPECT_EQ(view.ball, std::to_string(stored.last));

    f.simulate(1.5);
    std::set<int> lights;
    for (auto& child : f.find("tablePadre")->children())
        if (child->tag() == "luz") lights.insert(std::stoi(child->name()));
    std::vector<int> panel;
    for (int k = 0; k < kLastTenSlots; ++k)
        if (auto name = engine::PictureName::parse(
                f.find("diezUltimaImg" + std::to_string(k))->get<engine::Image>()->picture))
            panel.push_back(name->number);
    view = HallView::of(HallLayout::build(source.refresh(), 1920, 1080));
    EXPECT_EQ(view.lit, lights) << "the rebuilt board";
    // The ball resting before the camera at the kill may not have reached
    // the panel; the hall lists it last.
    if (panel.empty() || panel.back() != stored.last) panel.push_back(stored.last);
    if (panel.size() > 10) panel.erase(panel.begin());
    EXPECT_EQ(view.lastTen, panel);

    f.simulate(5.5);
    const int before = Cuenco::cuentaBolas;
    f.component<Bombo>()->ActivarBombo();
    ASSERT_TRUE(f.runUntil([&] { return Cuenco::cuentaBolas > before; }, 180));
    const StoredDraw next = StoredDraw::of(f.store());
    view = HallView::of(HallLayout::build(source.refresh(), 1920, 1080));
    EXPECT_EQ(view.lit, next.drawn);
    EXPECT_EQ(view.ball, std::to_string(next.last));
    EXPECT_EQ(view.count, std::to_string(stored.count + 1) + " / 75");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tombola::test
