#include "engine/gfx/interface_art.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tombola::engine
