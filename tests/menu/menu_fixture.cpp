/*
 * Turns object names into the presses, text lookups and visibility checks that the menu tests are
 * written with. A scene has to be loaded first, as each lookup searches the current one. A missing
 * button is recorded as a test failure and returned as a refused press, while a missing text
 * throws, since a reference has to be returned.
 */
#include "menu/menu_fixture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/ui/button.hpp"
#include "menu/idioma.hpp"
#include "menu/inicio.hpp"
#include "menu/teclado.hpp"

namespace tombola::test {

bool MenuFixture::press(const std::string& name) {
    engine::Object* o = find(name);
    EXPECT_NE(o, nullptr) << "no object " << name;
    auto* b = o ? o->get<engine::Button>() : nullptr;
    EXPECT_NE(b, nullptr) << name << " is not a button";
    return b && b->press();
}

bool MenuFixture::passAdvertTurn() {
    return runUntil([this] { return get(keys::Publicidad) == code(AdvertGate::TurnOver); }, 2.0);
}

void MenuFixture::type(int number) {
    // Digits go in from left to right: 20 presses tecla2, then tecla0.
    for (char c : std::to_string(number)) press(std::string("tecla") + c);
}

engine::Text& MenuFixture::text(const std::string& name) {
    engine::Object* o = find(name);
    if (!o || !o->get<engine::Text>()) throw std::runtime_error("no text " + name);
    return *o->get<engine::Text>();
}

bool MenuFixture::shown(const std::string& name) {
    engine::Object* o = find(name);
    return o && o->activeInHierarchy();
}

Inicio& MenuFixture::inicio() { return *component<Inicio>(); }
Teclado& MenuFixture::teclado() { return *component<Teclado>(); }
Idioma& MenuFixture::idioma() { return *component<Idioma>(); }

}  // namespace tombola::test
