// The appearance and sound settings: the volume panel's held buttons, the
// drum's colours, the ball colour sliders and the colour wheel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/keys.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/animator.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/gfx/picture_factory.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "engine/ui/button.hpp"
#include "scenes/scene_visuals.hpp"
#include "settings/audio_numeros.hpp"
#include "settings/cambio_bombo.hpp"
#include "settings/color_bola_custom.hpp"
#include "settings/color_selector.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// --- Volume ---------------------------------------------------------------

struct Volume : ::testing::Test {
    GameFixture f;
    // Null until start() has loaded the scene.
    AudioNumeros* vol = nullptr;
    // Separate from the fixture's construction so that a test can write its own volume keys first
    // and have the scene read them as it loads.
    void start() {
        f.key(std::string(keys::SaveNumeroBolas), 1);
        f.load("juego");
        vol = f.component<AudioNumeros>();
        ASSERT_NE(vol, nullptr);
    }
    Button& button(const char* name) { return *f.find(name)->get<Button>(); }
    float fill(const char* name) { return f.find(name)->get<Image>()->fill; }
    // Reads the store and not the component, so it shows what has been saved, which lags behind
    // the live volume while a button is held.
    float stored(std::string_view key) { return f.store().getFloat(key); }
};

// No volume key is written beforehand, so the scene has to supply both. The gauges show the volume
// as a share of 10: 8 fills 0.8.
TEST_F(Volume, FirstStartWritesTheDefaultsAndFillsTheGauges) {
    start();
    EXPECT_FLOAT_EQ(stored(keys::SaveVolumen), 8.0f);
    EXPECT_FLOAT_EQ(stored(keys::SaveVolumenFx), 8.0f);
    EXPECT_FLOAT_EQ(fill("ImgSlider"), 0.8f);
    EXPECT_FLOAT_EQ(fill("ImgSliderFx"), 0.8f);
}

// A step is 0.1. One frame of 1/60 s is shorter than the 1/50 s a step needs, so two frames make
// one step: 60 frames give 30 steps, and 5.0 rises to 8.0. The tolerance of 0.05 is half a step,
// so one step too many or too few fails.
TEST_F(Volume, HoldingMoreForASecondStepsEveryFiftiethOfASecondAndStoresOnRelease) {
    f.keyFloat(std::string(keys::SaveVolumen), 5.0f);
    start();
    f.engine().setTimeScale(1.0f);  // 60 frames of 1/60 s: a step every second frame
    vol->VozMas();
    f.simulate(1.0);
    EXPECT_FLOAT_EQ(stored(keys::SaveVolumen), 5.0f) << "nothing is stored while held";
    vol->SoltarBotones();
    EXPECT_NEAR(stored(keys::SaveVolumen), 8.0f, 0.05f);
    // The audio device takes the volume on the same scale as the store, not as a share of 1.
    EXPECT_NEAR(f.audio().masterVolume(), 8.0f, 0.05f);
}

// One row of the table: the starting volumes, the buttons held together, how long and at what time
// scale, and the volumes expected in the store after release.
struct EdgeCase {
    const char* name;
    float voice, fx;
    bool holdVoiceMore, holdVoiceLess, holdFxMore, holdFxLess;
    int frames;
    float timeScale;
    float voiceAfter, fxAfter;
};

// Inherits the fixture for start() and the store readers, and adds the table row as its parameter.
class VolumeEdges : public Volume, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(VolumeEdges, StaysWithinOneToTenAndTheFirstHeldButtonDecides) {
    const EdgeCase& c = GetParam();
    f.keyFloat(std::string(keys::SaveVolumen), c.voice);
    f.keyFloat(std::string(keys::SaveVolumenFx), c.fx);
    start();
    // The scale changes how much game time a frame carries: at 0.5 a frame of 1/60 s counts as
    // 1/120 s.
    f.engine().setTimeScale(c.timeScale);
    // The calls run in a fixed order, voice before effects, whatever the row holds.
    if (c.holdVoiceMore) vol->VozMas();
    if (c.holdVoiceLess) vol->VozMenos();
    if (c.holdFxMore) vol->FxMas();
    if (c.holdFxLess) vol->FxMenos();
    f.frames(c.frames);
    // Releasing is what writes the volumes, so the store is read only after it.
    vol->SoltarBotones();
    EXPECT_NEAR(stored(keys::SaveVolumen), c.voiceAfter, 1e-4);
    EXPECT_NEAR(stored(keys::SaveVolumenFx), c.fxAfter, 1e-4);
}

// In voiceTop, 15 steps from 9.95 would pass 11 but stop at 10; fxBottom stops at 1 in the same
// way. In releasedTooSoon a single frame of 1/120 s is too short for a step, so 5 stays. In
// twoHeld two frames make one step, which goes to the voice (5 to 4.9), while the effects stay at
// 5 although their button is held as well.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeEdges,
    ::testing::Values(EdgeCase{"voiceTop", 9.95f, 5, true, false, false, false, 30, 1.0f, 10.0f, 5},
                      EdgeCase{"fxBottom", 5, 1.05f, false, false, false, true, 30, 1.0f, 5, 1.0f},
                      EdgeCase{"releasedTooSoon", 5, 5, true, false, false, false, 1, 0.5f, 5, 5},
                      EdgeCase{"twoHeld", 5, 5, false, true, true, false, 2, 1.0f, 4.9f, 5}),
    [](const auto& p) { return std::string(p.param.name); });

// Covers the wiring that the other volume tests skip by calling the component directly: the real
// button has to start the change when pressed and store it when released.
TEST_F(Volume, TheHoldButtonsOfThePanelDriveIt) {
    f.keyFloat(std::string(keys::SaveVolumenFx), 5.0f);
    start();
    // The panel is opened through its animator and given 30 frames before the button is pressed.
    f.find("panelVolumen")->get<Animator>()->setBool("volumen", true);
    f.frames(30);
    ASSERT_TRUE(button("btnFxMas").pressDown());
    f.simulate(0.5);
    button("btnFxMas").release();
    // A loose bound: more than five steps of 0.1 must have been made and stored.
    EXPECT_GT(stored(keys::SaveVolumenFx), 5.5f);
}

// --- Drum colours -----------------------------------------------------------

struct DrumColours : ::testing::Test {
    GameFixture f;
    CambioBombo* drum = nullptr;
    // The component gets these same material pointers, so its painting can be read here. They
    // belong to the fixture and keep their colours when the scene is loaded again.
    MaterialPtr gold = makeMaterial(colors::white), stand = makeMaterial(colors::white),
                bowl = makeMaterial(colors::white);
    Slider *r = nullptr, *g = nullptr, *b = nullptr;
    Object* panel = nullptr;

    // Builds a small scene with just the parts the component is given, then loads it. A test may
    // call it twice: the store lives on in the fixture, so the second load acts as a later run of
    // the program.
    void start() {
        f.engine().registerScene("colores", [this](Scene& s) {
            Object& o = s.create("cambioBombo");
            auto& c = o.add<CambioBombo>();
            c.matBomboOro = gold;
            c.matSoporte = stand;
            c.matCuenco1 = bowl;
            panel = &s.create("btnPadreSlider", &o);
            // Each name is paired with the address of the fixture's pointer, so the loop fills r,
            // g and b as it creates the sliders.
            for (auto [name, slot] :
                 {std::pair{"sliRed", &r}, std::pair{"sliGreen", &g}, std::pair{"sliBlue", &b}})
                *slot = &s.create(name, panel).add<Slider>();
            c.sliRed = r;
            c.sliGreen = g;
            c.sliBlue = b;
            c.btnColor = &s.create("btnColor");
            c.bomboRejaMaya = &s.create("bomboRejaMaya");
            c.bomboSoporte = &s.create("bomboSoporte");
            c.btnPadreSlider = panel;
        });
        f.load("colores");
        drum = f.component<CambioBombo>();
    }
};

// The first half starts with an empty store and expects the default colours and the key that marks
// the first run as done. The second half changes one stored channel and loads again: the stand
// must take 0.2 from the store and not go back to white.
TEST_F(DrumColours, FirstRunPaintsYellowAndWhiteAndLaterRunsRepaintFromTheKeys) {
    start();
    f.engine().setTimeScale(1.0f);
    f.simulate(0.45);
    EXPECT_EQ(gold->baseColor, (Color{1, 1, 0, 1}));
    EXPECT_EQ(bowl->baseColor, (Color{1, 1, 0, 1}));
    EXPECT_EQ(stand->baseColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(f.store().getInt(std::string(keys::MaterialInicio)), 1);
    EXPECT_FALSE(panel->activeSelf());

    f.store().setFloat(std::string(keys::RojoBase), 0.2f);
    start();
    f.engine().setTimeScale(1.0f);
    // Stops just past 0.2 s, the time by which the stand must be repainted.
    f.simulate(0.21);
    EXPECT_FLOAT_EQ(stand->baseColor.r, 0.2f) << "the stand after 0.2 s";
    EXPECT_EQ(gold->baseColor, (Color{1, 1, 0, 1}));
}

// The selector decides which part the sliders act on. SliderValor paints that part and GuardaColor
// writes its three channels, so both have to follow the selection.
TEST_F(DrumColours, TheStandSelectorPaintsOnlyTheStandAndStoresIt) {
    start();
    f.simulate(0.6);
    drum->SelecMaterialSoporte();
    // Only green is changed; red and blue stay at 1 from the stand's white, which gives magenta.
    // The paint is then asked for by an explicit SliderValor call.
    g->setValueQuiet(0);
    drum->SliderValor();
    EXPECT_EQ(stand->baseColor, (Color{1, 0, 1, 1})) << "magenta";
    EXPECT_EQ(gold->baseColor, (Color{1, 1, 0, 1}));
    drum->GuardaColor();
    EXPECT_FLOAT_EQ(f.store().getFloat(std::string(keys::VerdeBase)), 0.0f);
    EXPECT_FLOAT_EQ(f.store().getFloat(std::string(keys::RojoBase)), 1.0f);
    EXPECT_FLOAT_EQ(f.store().getFloat(std::string(keys::AzulBase)), 1.0f);
}

// CambiarBombo flips the stored look between 0 and 1, and the colour button shows only at 1. The
// panel is opened in between to prove that leaving that look closes it and that coming back does
// not open it again.
TEST_F(DrumColours, LookSwitchStoresTheLookAndClosesThePanel) {
    start();
    f.simulate(0.6);
    drum->CambiarBombo();
    EXPECT_EQ(f.store().getInt(std::string(keys::BomboImage)), 1);
    EXPECT_TRUE(f.find("btnColor")->activeSelf());
    drum->CambiarBomboColor();
    EXPECT_TRUE(panel->activeSelf());
    drum->CambiarBombo();
    EXPECT_EQ(f.store().getInt(std::string(keys::BomboImage)), 0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(f.find("btnColor")->activeSelf());
    drum->CambiarBombo();
    EXPECT_FALSE(panel->activeSelf()) << "back to the grid drum, the panel stays closed";
}

// --- Colour wheel -----------------------------------------------------------

TEST(ColourWheel, HueByRingAngleAndShadeByTriangle) {
    struct HueCase {
        Vec3 at;
        Color expected;
    };
    for (const HueCase& c :
         {HueCase{{0, 0.3f, 0}, {1, 0, 0, 1}}, HueCase{{0.3f, 0, 0}, {0.5f, 1, 0, 1}},
          HueCase{{0, -0.3f, 0}, {0, 1, 1, 1}}}) {
        // The hue starts at the top of the ring and grows clockwise, hence atan2 with x first. A
        // point to the right is at 90 degrees, hue 0.25, which is half red and full green; the
        // bottom is at 180 degrees, hue 0.5, cyan. Negative angles, on the left half, gain a full
        // turn to land between 0.5 and 1.
        Color got = ColorSelector::HSVToRGB(std::atan2(c.at.x, c.at.y) * 57.29578f / 360.0f +
                                                (std::atan2(c.at.x, c.at.y) < 0 ? 1.0f : 0.0f),
                                            1, 1);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4);
        EXPECT_NEAR(got.g, c.expected.g, 1e-4);
        EXPECT_NEAR(got.b, c.expected.b, 1e-4);
    }
    float u, v, w;
    // The top corner, at y 0.125, carries weight u and the lower left one, at -0.145 both ways,
    // carries v.
    ColorSelector::Barycentric({0, 0.125f, 0}, u, v, w);
    EXPECT_NEAR(u, 1, 1e-5);
    ColorSelector::Barycentric({-0.145f, -0.145f, 0}, u, v, w);
    EXPECT_NEAR(v, 1, 1e-5);
    EXPECT_NEAR(u, 0, 1e-5);
    // The centroid: the corner heights 0.125, -0.145 and -0.145 average to -0.055, so the weights
    // are a third each.
    ColorSelector::Barycentric({0, (0.125f - 0.29f) / 3, 0}, u, v, w);
    EXPECT_NEAR(u, 1.0f / 3, 1e-4);
    EXPECT_NEAR(v, 1.0f / 3, 1e-4);

    GameFixture f;
    f.engine().registerScene("rueda", [](Scene& s) {
        s.create("_ColorSelector").add<ColorSelector>().matColor = makeMaterial(colors::white);
    });
    f.load("rueda");
    auto* wheel = f.component<ColorSelector>();
    // The ring sets the hue that the triangle then shades, so it comes first. The top corner gives
    // the pure hue.
    wheel->SelectOuterColor({0, 0.3f, 0});  // red
    wheel->SelectInnerColor({0, 0.125f, 0});
    EXPECT_NEAR(f.store().getFloat(std::string(keys::ColorRojo)), 1.0f, 1e-4);
    EXPECT_NEAR(f.store().getFloat(std::string(keys::ColorVerde)), 0.0f, 1e-4);
    wheel->SelectInnerColor({-0.145f, -0.145f, 0});  // the white corner picks the white drawn there
    EXPECT_NEAR(f.store().getFloat(std::string(keys::ColorVerde)), 1.0f, 1e-4);
    EXPECT_NEAR(f.store().getFloat(std::string(keys::ColorAzul)), 1.0f, 1e-4);
    // A marker value: the last pick left 1 here, so a refused touch has to leave 0.5 and an
    // accepted one would overwrite it.
    f.store().setFloat(std::string(keys::ColorRojo), 0.5f);
    wheel->SelectInnerColor({0.5f, 0.5f, 0});  // far off the triangle: refused
    EXPECT_FLOAT_EQ(f.store().getFloat(std::string(keys::ColorRojo)), 0.5f);
    // The corners stand for the hue, white and black. At the centroid, red gets a third from the
    // hue and a third from white, 2/3 in all; green gets only white's third.
    wheel->SelectInnerColor({0, (0.125f - 0.29f) / 3, 0});
    EXPECT_NEAR(f.store().getFloat(std::string(keys::ColorRojo)), 2.0f / 3, 1e-3);
    EXPECT_NEAR(f.store().getFloat(std::string(keys::ColorVerde)), 1.0f / 3, 1e-3);
    EXPECT_EQ(ColorSelector::GetColor().r, wheel->finalColor.r);
    // A point on the ring is pulled in along its own direction to radius 0.225, so 0.3 to the
    // right becomes 0.225.
    Vec3 cursor = ColorSelector::ClampPosToCircle({0.3f, 0, 0});
    EXPECT_NEAR(cursor.x, 0.225f, 1e-5);
}

// What the triangle shows at a point (its two layers over the hue) is the
// colour a touch there picks.
TEST(ColourWheel, TheTriangleShowsTheColourATouchPicks) {
    // The picture factory needs a text rasterizer to be built, although neither triangle holds
    // text.
    TextRasterizer text;
    PictureFactory factory{text};
    constexpr int kSize = 256;
    const auto shade = factory.generate("shadeTriangle", kSize);
    const auto white = factory.generate("whiteTriangle", kSize);
    ASSERT_TRUE(shade && white);
    GameFixture f;
    f.engine().registerScene("rueda", [](Scene& s) {
        s.create("_ColorSelector").add<ColorSelector>().matColor = makeMaterial(colors::white);
    });
    f.load("rueda");
    auto* wheel = f.component<ColorSelector>();
    // Three directions round the ring, the last on its left half, where the angle is negative.
    const Vec3 hues[] = {{0.2f, 0.1f, 0}, {0, 0.3f, 0}, {-0.2f, -0.2f, 0}};
    const Vec3 points[] = {
        {0, 0.05f, 0}, {-0.08f, -0.1f, 0}, {0.06f, -0.12f, 0}, {-0.02f, -0.02f, 0}};
    for (Vec3 hue : hues)
        for (Vec3 p : points) {
            // Both are picked again for every pair, so no result depends on the pair before it.
            wheel->SelectOuterColor(hue);
            wheel->SelectInnerColor(p);
            const float c = kSize * 0.5f;
            // The picture spans -0.15 to 0.15 both ways, and its rows run downwards while y runs
            // up. The point (0, 0.05) falls on pixel 128, 85.
            const int x = static_cast<int>(p.x / 0.15f * c + c),
                      y = static_cast<int>(c - p.y / 0.15f * c);
            const Color grey = shade->pixel(x, y), over = white->pixel(x, y);
            const Color tint = wheel->selectedColor;
            // The drawing order done by hand: the hue is multiplied by the shade layer, then white
            // is laid over it by the white layer's alpha.
            const Color shown{over.a + (1 - over.a) * tint.r * grey.r,
                              over.a + (1 - over.a) * tint.g * grey.g,
                              over.a + (1 - over.a) * tint.b * grey.b, 1};
            const Color picked = wheel->finalColor;
            // The margin of 0.03 allows for the point being rounded to a whole pixel and for the
            // picture's limited colour steps.
            EXPECT_NEAR(shown.r, picked.r, 0.03f) << p.x << "," << p.y;
            EXPECT_NEAR(shown.g, picked.g, 0.03f) << p.x << "," << p.y;
            EXPECT_NEAR(shown.b, picked.b, 0.03f) << p.x << "," << p.y;
        }
}

// The wheel, the sliders, the preview and the store show one colour.
TEST(BallColour, TheWheelSlidersPreviewAndStoreAgree) {
    GameFixture f;
    f.key(std::string(keys::BolaCuston), 1);
    ASSERT_TRUE(f.load("inicio"));
    // The colour screen, as a caller reaches it: lottery mode, the range
    // keypad, the custom look.
    for (const char* b : {"btnLoteria", "btnCienBolas", "btnCustom"})
        ASSERT_TRUE(f.find(b)->get<Button>()->press()) << b;
    f.frames(2);
    auto* wheel = f.component<ColorSelector>();
    auto* mixer = f.component<ColorBolaCustom>();
    ASSERT_TRUE(wheel && mixer && mixer->rojo && mixer->verde && mixer->azul);
    wheel->SelectOuterColor({0.25f, 0.05f, 0});    // a green hue
    // This point weighs about 0.31 hue, 0.52 white and 0.17 black, so all three channels differ
    // and a swapped pair would show.
    wheel->SelectInnerColor({-0.05f, -0.06f, 0});  // pale
    const Color picked = wheel->finalColor;
    // Both lambdas read afresh at each call, so the same comparison serves before and after the
    // slider moves.
    auto stored = [&] {
        return Color{f.store().getFloat(keys::ColorRojo), f.store().getFloat(keys::ColorVerde),
                     f.store().getFloat(keys::ColorAzul), 1};
    };
    auto sliders = [&] {
        return Color{mixer->rojo->value(), mixer->verde->value(), mixer->azul->value(), 1};
    };
    EXPECT_EQ(stored(), picked);
    EXPECT_EQ(sliders(), picked) << "the sliders follow the wheel";
    EXPECT_EQ(mixer->imgColor->baseColor, picked);
    // Then the red slider, dragged halfway and let go.
    mixer->rojo->setValue(0.5f);
    EXPECT_EQ(mixer->imgColor->baseColor, (Color{0.5f, picked.g, picked.b, 1}))
        << "the preview shows the sliders";
    // Moving the slider changed the preview; this call, made as the slider is let go, is what
    // brings the store level with it.
    mixer->GuardarR();
    EXPECT_EQ(stored(), (Color{0.5f, picked.g, picked.b, 1})) << "the store holds what is shown";
    EXPECT_EQ(sliders(), stored());
}

// A plain click (a touch that is down for no frame at all) picks on the
// wheel as a hold does.
TEST(BallColour, APlainClickOnTheWheelPicks) {
    GameFixture f;
    f.key(std::string(keys::BolaCuston), 1);
    ASSERT_TRUE(f.load("inicio"));
    for (const char* b : {"btnLoteria", "btnCienBolas", "btnCustom"})
        ASSERT_TRUE(f.find(b)->get<Button>()->press()) << b;
    f.frames(2);
    auto* mixer = f.component<ColorBolaCustom>();
    // The positions are in interface units and hold for the default screen, so moving the wheel in
    // the scene means changing them.
    ASSERT_TRUE(f.scene().touch(1640, 640)) << "the ring: a green hue";
    ASSERT_TRUE(f.scene().touch(1330, 560)) << "the triangle: a pale shade";
    const Color stored{f.store().getFloat(keys::ColorRojo), f.store().getFloat(keys::ColorVerde),
                       f.store().getFloat(keys::ColorAzul), 1};
    // Order and a lower bound are enough here; the exact colours are checked by the tests that
    // call the wheel directly.
    EXPECT_GT(stored.g, stored.r) << "green";
    EXPECT_GT(stored.r, 0.2f) << "pale";
    EXPECT_EQ(mixer->imgColor->baseColor, stored);
    EXPECT_FLOAT_EQ(mixer->verde->value(), stored.g);
}

// A bare scene without the wheel, so whatever reaches the preview or the store comes from the
// sliders.
TEST(BallColour, SlidersStoreOneKeyEachAndThePreviewFollows) {
    GameFixture f;
    auto preview = makeMaterial(colors::white);
    f.engine().registerScene("color", [&](Scene& s) {
        Object& o = s.create("ColorBolaCustom");
        o.add<ColorBolaCustom>().imgColor = preview;
        // The sliders are created as children and not handed over; the component has its own
        // pointers to them by the time the load returns.
        for (const char* n : {"SliderR", "SliderG", "SliderB"}) s.create(n, &o).add<Slider>();
    });
    f.load("color");
    auto* c = f.component<ColorBolaCustom>();
    EXPECT_EQ(preview->baseColor, (Color{0, 0, 0, 1})) << "black with nothing stored";
    // Set quietly, then ValorR is called by hand, so the handler itself is what gets tested.
    c->rojo->setValueQuiet(1.0f);
    c->ValorR();
    EXPECT_EQ(preview->baseColor, (Color{1, 0, 0, 1}));
    c->GuardarR();
    EXPECT_FLOAT_EQ(f.store().getFloat(std::string(keys::ColorRojo)), 1.0f);
    // Storing red must leave green's key alone.
    EXPECT_FLOAT_EQ(f.store().getFloat(std::string(keys::ColorVerde)), 0.0f);
}

}  // namespace
}  // namespace tombola::test

namespace tombola::test {
namespace {

// The bar-grid drum's lid and bowl wear the drum's paint: at the start from
// the stored colour, and while the sliders move.
TEST(DrumPaint, TheLidAndTheBowlTakeTheDrumsColour) {
    GameFixture f;
    // Registered before the load, because the visuals, and with them the mesh renderers read
    // below, are added when the scene has loaded.
    f.engine().onSceneLoaded([](Engine& e) { scenes::addVisuals(*e.scene()); });
    f.key(std::string(keys::SaveNumeroBolas), 1);
    f.key(std::string(keys::BomboImage), 1);
    // Marks the first run as done; otherwise the start would put the default yellow in place of
    // the red stored below.
    f.key(std::string(keys::MaterialInicio), 1);
    f.keyFloat(std::string(keys::SliRojo), 1.0f);
    f.keyFloat(std::string(keys::SliVerde), 0.0f);
    f.keyFloat(std::string(keys::SliAzul), 0.0f);
    // The stand's colour is stored as white, apart from the drum's red, so a part painted from the
    // wrong keys shows up.
    f.keyFloat(std::string(keys::RojoBase), 1.0f);
    f.keyFloat(std::string(keys::VerdeBase), 1.0f);
    f.keyFloat(std::string(keys::AzulBase), 1.0f);
    f.load("juego");
    f.simulate(1.0);
    auto colourOf = [&](const char* part) {
        Object* o = f.find(part);
        auto* r = o ? o->get<MeshRenderer>() : nullptr;
        // A missing part, renderer or material gives a colour that matches no expected one, so the
        // check fails with the part's name instead of crashing.
        return r && r->material ? r->material->baseColor : Color{-1, -1, -1, -1};
    };
    for (const char* part : {"bomboRejaMaya", "bomboRejaTapa", "bomboRejaPuerta", "cuenco1"})
        EXPECT_EQ(colourOf(part), (Color{1, 0, 0, 1})) << part << " after a restart";
    auto* drum = f.component<CambioBombo>();
    drum->SelecMaterialBombo();
    // With the drum selected and red still at 1, full blue turns the paint from red to magenta.
    drum->sliBlue->setValue(1.0f);
    for (const char* part : {"bomboRejaMaya", "bomboRejaTapa", "cuenco1"})
        EXPECT_EQ(colourOf(part), (Color{1, 0, 1, 1})) << part << " repainted";
}

TEST(BallColour, TheNextGamesCustomBallsWearTheStoredColour) {
    GameFixture f;
    f.engine().onSceneLoaded([](Engine& e) { scenes::addVisuals(*e.scene()); });
    f.key(std::string(keys::SaveNumeroBolas), 1);
    f.key(std::string(keys::BolaCuston), 1);
    // Only red is stored; the absent green and blue read as 0, so the balls must be pure red.
    f.keyFloat(std::string(keys::ColorRojo), 1.0f);
    f.load("juego");
    f.frames(2);
    // The set exists only once the game has made its copy, so it is looked up after the frames
    // have run.
    Object* set = f.find("bolasCustom(Clone)");
    ASSERT_NE(set, nullptr);
    auto* r = set->child(0)->get<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->material->baseColor, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace tombola::test
