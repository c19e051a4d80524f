#include "engine/gfx/interface_art.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tombola::engine {
namespace {

struct ArtCase {
    const char* name;
    InterfaceArt::Kind kind;
    const char* icon;
};

// Listed buttons keep their icons; other interface faces are rounded panels;
// flags, discs and non-interface pictures stay pictures.
TEST(InterfaceArt, EachNameIsAPanelOrAPicture) {
    const ArtCase cases[] = {
        {"ui/btnAudio", InterfaceArt::Kind::Panel, "icon/sound"},
        {"ui/btnEmpezar", InterfaceArt::Kind::Panel, ""},
        {"ui/marca", InterfaceArt::Kind::Panel, ""},
        {"ui/banderaIngles", InterfaceArt::Kind::Picture, ""},
        {"ui/circulo", InterfaceArt::Kind::Picture, ""},
        {"ui/", InterfaceArt::Kind::Picture, ""},
        {"img75/7", InterfaceArt::Kind::Picture, ""},
        {"roundRect", InterfaceArt::Kind::Picture, ""},
    };
    for (const ArtCase& c : cases) {
        const InterfaceArt art = InterfaceArt::of(c.name);
        EXPECT_EQ(art.kind, c.kind) << c.name;
        EXPECT_EQ(art.icon, c.icon) << c.name;
        if (art.kind == InterfaceArt::Kind::Panel) {
            EXPECT_GT(art.radius, 0.0f) << c.name;
        }
    }
}

// A toggle's two pictures draw in faces of their own, whatever colour the
// image was given, so on and off never look alike; other panels keep the
// image's colour.
TEST(InterfaceArt, AToggleShowsItsStateInItsFace) {
    const Color dark{0.2f, 0.2f, 0.3f, 0.5f};
    for (auto [on, off] :
         {std::pair{"ui/letrasOn", "ui/letrasOff"}, std::pair{"ui/tiempoOn", "ui/tiempoOff"}}) {
        const InterfaceArt a = InterfaceArt::of(on), b = InterfaceArt::of(off);
        ASSERT_EQ(a.kind, InterfaceArt::Kind::Panel) << on;
        ASSERT_EQ(b.kind, InterfaceArt::Kind::Panel) << off;
        EXPECT_NE(a.faceFor(colors::white), b.faceFor(colors::white)) << on;
        const Color lit = a.faceFor(colors::white), litDimmed = a.faceFor(dark);
        EXPECT_EQ((Color{litDimmed.r, litDimmed.g, litDimmed.b, 1}), lit) << on;
        EXPECT_EQ(litDimmed.a, dark.a) << on;
    }
    EXPECT_EQ(InterfaceArt::of("ui/btnAudio").faceFor(dark), dark);
}

// The lamp at the end of the letters button is a face of its own: lit it
// stands out on the button's lit face, off it is darker than the dark one.
TEST(InterfaceArt, TheLettersLampShowsOnItsButtonEitherWay) {
    auto brightness = [](Color c) { return c.r + c.g + c.b; };
    auto far = [](Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.5f;
    };
    const Color buttonOn = InterfaceArt::of("ui/letrasOn").faceFor(colors::white);
    const Color buttonOff = InterfaceArt::of("ui/letrasOff").faceFor(colors::white);
    const InterfaceArt lampOn = InterfaceArt::of("ui/luzLetrasOn"),
                       lampOff = InterfaceArt::of("ui/luzLetrasOff");
    ASSERT_EQ(lampOn.kind, InterfaceArt::Kind::Panel);
    ASSERT_EQ(lampOff.kind, InterfaceArt::Kind::Panel);
    EXPECT_FLOAT_EQ(lampOn.radius, 0.5f) << "round";
    EXPECT_TRUE(far(lampOn.faceFor(colors::white), buttonOn));
    EXPECT_GT(brightness(lampOn.faceFor(colors::white)), brightness(buttonOn));
    EXPECT_LT(brightness(lampOff.faceFor(colors::white)), brightness(buttonOff));
}

}  // namespace
}  // namespace tombola::engine
