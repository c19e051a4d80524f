// A desktop display's scale: a window on a 192-dpi display is laid out as
// a window of half its pixels each way, in density-independent pixels, so
// that every control keeps 48 of them (96 device pixels) and the screen
// looks the same, only sharper.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/screen_metrics.hpp"
#include "scenes/layout_audit.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using engine::ScreenMetrics;

TEST(DisplayScale, TheWindowsSizeInDensityIndependentPixels) {
    struct Case {
        int ww, wh, dw;
        float dpi;
        float width, height, ratio;
    };
    const Case cases[] = {
        {1920, 1080, 1920, 96, 1920, 1080, 1},      // a plain display
        {2560, 1440, 2560, 192, 1280, 720, 2},      // the window system counts device pixels
        {1280, 720, 2560, 96, 1280, 720, 2},        // it counts points, the drawable pixels
        {1920, 1080, 1920, 144, 1280, 720, 1.5f},   // a 150% display
        {1920, 1080, 1920, 110, 1536, 864, 1.25f},  // to the nearest quarter
        {1920, 1080, 1920, 0, 1920, 1080, 1},       // the display does not say
        {1920, 1080, 1920, 72, 1920, 1080, 1},      // never below one
    };
    for (const Case& c : cases) {
        const ScreenMetrics m = ScreenMetrics::ofWindow(c.ww, c.wh, c.dw, c.dpi);
        const std::string where =
            std::to_string(c.ww) + "x" + std::to_string(c.wh) + " at " + std::to_string(c.dpi);
        EXPECT_FLOAT_EQ(m.width, c.width) << where;
        EXPECT_FLOAT_EQ(m.height, c.height) << where;
        EXPECT_FLOAT_EQ(m.pixelRatio, c.ratio) << where;
    }
}

// Every visible control's rectangle in density-independent pixels.
std::map<std::string, engine::Rect> controlsAt(const char* scene, const ScreenMetrics& m,
                                               engine::TextRasterizer& text,
                                               std::vector<std::string>& faults) {
    GameFixture g(3);
    g.engine().setScreen(m);
    EXPECT_TRUE(g.load(scene));
    if (std::string(scene) == "juego") {
        EXPECT_TRUE(g.runUntil(
            [&] { return g.find("botones")->get<engine::Animator>()->getInteger("botones") >= 1; },
            30));
    }
    g.simulate(1.0);
    g.frame();
    const LayoutAudit audit = auditLayout(g.scene(), g.engine().screen(), text);
    faults = audit.faults;
    std::map<std::string, engine::Rect> out;
    for (const auto& item : audit.items)
        if (item.control) out[item.name] = item.dip;
    return out;
}

TEST(DisplayScale, ControlsKeep48DipAndTheLayoutOfTheSameWindowInDip) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ready()) << "no font to measure texts with";
    // A small window of 1830x824 device pixels on a 192-dpi display,
    // against a plain 915x412 window and against the same pixels taken as
    // dip. At this size most controls stand at the 48-dip floor.
    const ScreenMetrics scaled = ScreenMetrics::ofWindow(1830, 824, 1830, 192);
    ASSERT_FLOAT_EQ(scaled.width, 915);
    ScreenMetrics plain;
    plain.width = 915, plain.height = 412;
    ScreenMetrics raw;
    raw.width = 1830, raw.height = 824;
    for (const char* scene : {"inicio", "juego", "historial"}) {
        std::vector<std::string> faults, ignored;
        const auto atScale = controlsAt(scene, scaled, text, faults);
        for (const std::string& f : faults)
            ADD_FAILURE() << scene << " at 915x412 dip, ratio 2: " << f;
        const auto atPlain = controlsAt(scene, plain, text, ignored);
        const auto atRaw = controlsAt(scene, raw, text, ignored);
        ASSERT_FALSE(atScale.empty()) << scene;
        bool differsFromRaw = false;
        for (const auto& [name, r] : atScale) {
            EXPECT_GE(r.w, 48.0f) << scene << ": " << name;
            EXPECT_GE(r.h, 48.0f) << scene << ": " << name;
            auto p = atPlain.find(name);
            ASSERT_NE(p, atPlain.end()) << scene << ": " << name << " missing at 915x412";
            EXPECT_NEAR(r.x, p->second.x, 0.01f) << scene << ": " << name;
            EXPECT_NEAR(r.y, p->second.y, 0.01f) << scene << ": " << name;
            EXPECT_NEAR(r.w, p->second.w, 0.01f) << scene << ": " << name;
            EXPECT_NEAR(r.h, p->second.h, 0.01f) << scene << ": " << name;
            // Had the device pixels been taken as dip, the screen would be
            // that of a 1830x824 window: the controls the 48-dip floor
            // grows stand otherwise there, so the comparison above can tell.
            auto q = atRaw.find(name);
            if (q != atRaw.end() &&
                (std::abs(q->second.h - 2 * r.h) > 0.5f || std::abs(q->second.w - 2 * r.w) > 0.5f))
                differsFromRaw = true;
        }
        EXPECT_TRUE(differsFromRaw) << scene << ": laid out as if its device pixels were dip";
    }
}

}  // namespace
}  // namespace tombola::test
