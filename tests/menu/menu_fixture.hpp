#pragma once
// The app's engine on the start menu: press controls by object name (as a
// touch would, so hidden or disabled controls refuse), read keys by their
// names, pass the advert turn by frames.

#include <string>
#include <string_view>

#include "engine/ui/text.hpp"
#include "support/game_fixture.hpp"

namespace tombola {
class Inicio;
class Teclado;
class Idioma;
}  // namespace tombola

namespace tombola::test {

class MenuFixture : public GameFixture {
  public:
    explicit MenuFixture(uint64_t seed = 1) : GameFixture(seed) {}

    // Loads "inicio" and runs its first frame (every component has started).
    void openMenu() { load("inicio"); }

    int get(std::string_view key) { return store().getInt(key); }
    void set(std::string_view key, int v) { store().setInt(key, v); }

    // A touch on the named button ("A/B" paths too); false if it refused.
    bool press(const std::string& name);
    // Frames until the advert controller has taken the turn (gate 2).
    bool passAdvertTurn();
    // Presses the keypad's digit keys for a number.
    void type(int number);

    engine::Text& text(const std::string& name);
    bool shown(const std::string& name);
    size_t plays(std::string_view source) { return audio().playLog().countForSource(source); }

    Inicio& inicio();
    Teclado& teclado();
    Idioma& idioma();
};

}  // namespace tombola::test
