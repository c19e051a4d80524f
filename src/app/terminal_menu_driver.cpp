#include "app/terminal_menu_driver.hpp"

#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "game/toque.hpp"
#include "menu/inicio.hpp"

namespace tombola::app {

namespace {
// Long enough for the slowest start: the decorative balls, the pour, the lid.
constexpr double kGameTimeout = 60;
}  // namespace

bool TerminalMenuDriver::menuUp() const {
    // A frame after the load, so that every part of the menu has started.
    engine::Scene* s = engine_.scene();
    return framesInScene_ >= 2 && s && s->name() == "inicio" && s->findComponent<Inicio>();
}

bool TerminalMenuDriver::gateTurnOver() const {
    return engine_.store().getInt(keys::Publicidad) == code(AdvertGate::TurnOver);
}

bool TerminalMenuDriver::pressNow(const std::string& name) {
    engine::Scene* s = engine_.scene();
    engine::Object* o = s ? s->find(name) : nullptr;
    auto* b = o ? o->get<engine::Button>() : nullptr;
    return b && b->press();
}

void TerminalMenuDriver::toMenu() {
    engine::Scene* s = engine_.scene();
    if (s && s->name() == "juego") {
        // What the restart sign's menu button does.
        steps_.push_back({[] { return true; },
                          [this] {
                              Toque* t = engine_.scene() ? engine_.scene()->findComponent<Toque>()
                                                         : nullptr;
                              if (t) t->Reiniciar();
                              return t != nullptr;
                          }});
    }
    // The menu's parts start on its first frame; the first press waits a frame more.
    steps_.push_back({[this] { return menuUp(); }, [] { return true; }, 10});
}

void TerminalMenuDriver::press(std::string name) {
    steps_.push_back({[this] { return menuUp(); }, [this, name] { return pressNow(name); }});
}

void TerminalMenuDriver::pressWhenTurnOver(std::string name) {
    steps_.push_back(
        {[this] { return menuUp() && gateTurnOver(); }, [this, name] { return pressNow(name); }});
}

void TerminalMenuDriver::waitForGame() {
    steps_.push_back(
        {[this] {
             engine::Scene* s = engine_.scene();
             Bombo* b = s && s->name() == "juego" ? s->findComponent<Bombo>() : nullptr;
             return b && b->aniBtnCanvas && b->aniBtnCanvas->getInteger("botones") >= 1;
         },
         [] { return true; }, kGameTimeout});
}

void TerminalMenuDriver::start(const TerminalChoice& c) {
    steps_.clear();
    toMenu();
    static const char* parityNames[] = {"btnTodas", "btnPares", "btnImpares"};
    const std::string parity = parityNames[code(c.parity)];
    switch (c.set) {
        case BallSet::Balls75:
        case BallSet::Balls90: {
            const std::string set = c.set == BallSet::Balls75 ? "75" : "90";
            // The set's button, the advert turn, then the parity of that set.
            press("btn" + set);
            pressWhenTurnOver(parity + set);
            break;
        }
        case BallSet::Letters:
            // The letters button opens the covered keypad; its start button
            // starts the game after the advert turn.
            press("abc");
            pressWhenTurnOver("btnEmpezar");
            break;
        case BallSet::Range: {
            press("btnLoteria");
            press("btnCienBolas");
            press(parity + "Teclado");
            press("btnHasta");
            for (char d : std::to_string(c.high)) press(std::string("tecla") + d);
            press("btnDesde");
            for (char d : std::to_string(c.low)) press(std::string("tecla") + d);
            // The first press checks the bounds and asks for the advert turn.
            press("btnEmpezar");
            pressWhenTurnOver("btnEmpezar");
            break;
        }
    }
    waitForGame();
}

void TerminalMenuDriver::resume() {
    steps_.clear();
    toMenu();
    press("btnContinua");
    pressWhenTurnOver("btnContinua");
    waitForGame();
}

void TerminalMenuDriver::repeat() {
    steps_.clear();
    toMenu();
    // The repeat button answers only once there was a game.
    steps_.push_back(
        {[this] { return menuUp(); },
         [this] {
             engine::Object* o = engine_.scene()->find("btnRepite");
             auto* b = o ? o->get<engine::Button>() : nullptr;
             if (b && b->acceptsPresses()) {
                 steps_.insert(steps_.begin(), Step{[this] { return menuUp() && gateTurnOver(); },
                                                    [this] { return pressNow("btnRepite"); }});
                 return pressNow("btnRepite");
             }
             steps_.insert(steps_.begin(), Step{[this] { return menuUp() && gateTurnOver(); },
                                                [this] { return pressNow("btnTodas75"); }});
             return pressNow("btn75");
         }});
    waitForGame();
}

void TerminalMenuDriver::then(std::function<void()> action) {
    steps_.push_back({[] { return true; },
                      [action = std::move(action)] {
                          action();
                          return true;
                      }});
}

void TerminalMenuDriver::advance(double gameDt) {
    ++framesInScene_;
    if (steps_.empty()) return;
    Step& step = steps_.front();
    if (!step.ready()) {
        waited_ += gameDt;
        if (waited_ > step.timeout) {
            steps_.clear();
            waited_ = 0;
            if (onFailure_) onFailure_();
        }
        return;
    }
    waited_ = 0;
    // The step leaves the queue before it acts: its action may queue more.
    Step taken = std::move(step);
    steps_.pop_front();
    if (!taken.act()) {
        steps_.clear();
        if (onFailure_) onFailure_();
    }
}

}  // namespace tombola::app
