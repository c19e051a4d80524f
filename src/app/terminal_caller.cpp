/*
 * Plays the game from the keyboard with no window: run() steps the engine, and what changed is
 * printed as lines. An input hook takes queued keys and sends them to the command handler or,
 * while a set is being typed, to the prompt. Commands press the scene's own buttons or hand a
 * scene change to the menu driver, and mostly leave the telling to observe(), which compares the
 * game with the values last seen. After a frame the order is observe, then menu step, so a start
 * under way does not act on something still untold.
 */
#include "app/terminal_caller.hpp"

#include <algorithm>
#include <chrono>

#include "app/frame_stepper.hpp"
#include "app/terminal_board.hpp"
#include "app/terminal_choice.hpp"
#include "app/terminal_raw_mode.hpp"
#include "app/terminal_texts.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "game/toque.hpp"
#include "voice/canta_numeros.hpp"

namespace tombola::app {

namespace {

using Clock = std::chrono::steady_clock;
// Longest frame step in real time: after a stall the game slows rather than leaps.
constexpr double kLongestStep = 0.1;
constexpr int kMinReadBack = 5;  // the read-back reads from the fifth ball called on
constexpr size_t kLongestTyped = 40;

}  // namespace

// The callbacks capture this, so the object has to stay in place while the engine runs.
TerminalCaller::TerminalCaller(engine::Engine& engine, Options options)
    : engine_(engine),
      options_(std::move(options)),
      view_(engine),
      out_(options_.plain),
      menu_(engine) {
    menu_.onFailure([this] { say(std::string(texts().menuRefused)); });
    // Only a flag is raised for the caller here, since the new scene's parts may not have started;
    // observe() does the resetting on the next frame it tells.
    engine_.onSceneLoaded([this](engine::Engine&) {
        menu_.sceneLoaded();
        sceneFresh_ = true;
    });
    engine_.setInputHook([this](engine::Engine&) {
        // A key is looked at before it is taken, so one that has to wait stays at the head of the
        // queue. -1 means the queue is empty, and quit_ is tested again because a handler may just
        // have set it.
        while (!quit_ && input_.peek() != -1) {
            const int k = input_.peek();
            // Keys typed while a game is being started wait for it (a quit does not).
            const bool quitting = k == 'q' || k == 'Q' || k == TerminalInput::kCtrlC;
            // Breaking out holds the key instead of dropping it. With n, 75, Enter and space piped
            // in, the space stays queued until the menu driver is idle again. Only the head is
            // tested, so a q behind a held key waits with it.
            if (!prompting_ && !menu_.idle() && !quitting) break;
            input_.next();
            if (prompting_)
                onPromptKey(k);
            else
                onKey(k);
        }
    });
}

// Looked up at each use from the stored language, so a change of language shows from the next line
// printed.
const TerminalTexts& TerminalCaller::texts() const { return TerminalTexts::of(view_.language()); }

void TerminalCaller::say(const std::string& text) { out_.line(text); }

void TerminalCaller::refuse(std::string_view why) {
    say(out_.styled(TerminalOutput::Style::Warn, why));
}

// False stands for several cases: no scene, no object of that name, an object without a Button, or
// a button that did not take the press. Callers answer them with the same refusal.
bool TerminalCaller::pressButton(const char* name) {
    engine::Scene* s = engine_.scene();
    engine::Object* o = s ? s->find(name) : nullptr;
    auto* b = o ? o->get<engine::Button>() : nullptr;
    return b && b->press();
}

void TerminalCaller::greet() {
    const TerminalTexts& t = texts();
    if (options_.headlessAsked) say(std::string(t.headless));
    say(std::string(t.keys));
    // The first case that fits wins: fast play is named before the device, and a missing device
    // before the stored sound setting, which would mean little without one.
    if (options_.fast)
        say(std::string(t.soundFast));
    else if (options_.sound.empty())
        say(std::string(t.soundNone));
    else if (!view_.soundOn())
        say(std::string(t.soundOff));
    else
        say(fill(t.soundDevice, {options_.sound}));
    if (view_.savedGame())
        say(fill(t.savedGame, {view_.setName(t), std::to_string(view_.savedCount()),
                               std::to_string(view_.inPlay())}));
    if (view_.inMenu()) menuHint();
}

void TerminalCaller::menuHint() {
    const TerminalTexts& t = texts();
    // The repeat button's game, or 75 balls where there was none.
    const bool lastGame = engine_.store().getInt(keys::SaveBolaSelec) >= 1;
    say(fill(t.menuHint, {lastGame ? view_.setName(t) : std::string(t.set75)}));
}

// Gives 1 when the first scene cannot be loaded and 0 after a quit. The raw mode object is local
// to the call, so it lasts through the whole loop and ends on both returns.
int TerminalCaller::run() {
    TerminalRawMode raw;
    const std::string first =
        options_.firstScene.empty() ? std::string("inicio") : options_.firstScene;
    if (!engine_.loadSceneNow(first)) {
        say("tombola: no scene \"" + first + "\"");
        return 1;
    }
    greet();
    const auto step = std::chrono::duration<double>(options_.frameDt);
    auto last = Clock::now();
    auto due = last;
    FrameStepper stepper;
    while (!quit_) {
        // Reasons to stop from outside the keys. The wait below returns here through continue, so
        // they are looked at between frames as well.
        if (TerminalRawMode::stopRequested() || out_.broken() || engine_.quitRequested()) {
            quit();
            break;
        }
        if (options_.fast) {
            input_.wait(0);
        } else {
            // Keys are taken as they come, frames when they are due.
            auto now = Clock::now();
            if (now < due) {
                // The cast drops fractions: 16.7 ms left waits 16, and the remaining 0.7 becomes
                // 0. The floor of 1 ms keeps that last stretch from turning into a busy loop.
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
                input_.wait(static_cast<int>(std::max<long long>(ms, 1)));
                continue;
            }
            input_.wait(0);
        }
        // Fast play moves by the nominal frame whatever the clock says. Otherwise the time really
        // passed is used, up to the cap: after a stall of 2 s the game moves on by 0.1 s.
        double dt = options_.frameDt;
        if (!options_.fast) {
            auto now = Clock::now();
            dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestStep);
            last = now;
            // Counted from now and not from the old due time, so late frames are not made up for
            // with a burst.
            due = now + std::chrono::duration_cast<Clock::duration>(step);
        }
        // In fixed ticks as the window runs them, so a game played here replays too.
        int ticks = 1;
        if (options_.fast)
            engine_.frame(dt);
        else
            ticks = stepper.advance(engine_, dt, {});
        // The input hook may have called quit() during the frame; leaving here keeps further news
        // from being printed after the goodbye.
        if (quit_) break;
        if (ticks == 0) continue;
        // What the frame did is told before the next step of a start acts on it.
        observe();
        // The time of all the ticks just run: 3 ticks of 1/60 s advance the menu driver by 0.05 s.
        menu_.advance(engine_.deltaTime() * ticks);
        if (input_.ended() && !busy()) {
            // The input is over and nothing moves: end as Q does.
            if (prompting_) submitPrompt();
            // Asked again because submitting the prompt may have started a game. Input that ends
            // after "n75" without Enter thus still gets its game before the program ends.
            if (!busy()) quit();
        }
    }
    out_.finish();
    return 0;
}

// Tells whether something will still happen without another key: a start under way, a spin whose
// ball is not yet counted, or an unfinished game that is automatic or reading back. run() uses it
// to decide when ended input may end the program.
bool TerminalCaller::busy() const {
    if (!menu_.idle() || spinFrom_ >= 0) return true;
    if (view_.inGame() && !view_.over() && (view_.automatic() || view_.readingBack())) return true;
    return false;
}

// Prints the differences between the game and the members that remember it, then stores the new
// values, so a change is told once. A fresh scene uses up one call just for resetting, and the
// first call that finds the game running takes its state as the starting point.
void TerminalCaller::observe() {
    const TerminalTexts& t = texts();
    if (sceneFresh_) {
        sceneFresh_ = false;
        gameSeen_ = readySeen_ = overSeen_ = tenTold_ = false;
        spinFrom_ = -1;
        resumed_ = engine_.store().getInt(keys::SaveContinuar) == 1;
        // Back on the menu with nothing asked for (the first menu was greeted).
        if (++scenes_ > 1 && view_.inMenu() && menu_.idle() && !prompting_) menuHint();
        return;
    }
    if (!view_.inGame()) {
        updateStatus();
        return;
    }
    if (!gameSeen_) {
        // The game's parts have started: the count is the new game's or the saved one.
        gameSeen_ = true;
        // Taking these values silently keeps old state from being told as news. A game resumed at
        // 12 balls starts with count_ at 12, so the first call printed is the 13th.
        count_ = view_.called();
        lastTen_ = view_.lastTen();
        automatic_ = view_.automatic();
        sound_ = view_.soundOn();
        twice_ = view_.callTwice();
        readBack_ = view_.readingBack();
        say(fill(resumed_ ? t.resuming : t.starting, {view_.setName(t)}));
    }
    if (!readySeen_ && view_.ready()) {
        readySeen_ = true;
        say(fill(t.ready, {std::to_string(view_.called()), std::to_string(view_.inPlay())}));
        // The saved last ten was taken silently above, so a resumed game shows it here, unless a
        // change has already printed it.
        if (resumed_ && !lastTen_.empty() && !tenTold_)
            say(fill(t.lastTen, {view_.calls(t, lastTen_)}));
    }
    const int called = view_.called();
    if (called > count_) {
        count_ = called;
        const int ball = engine_.store().getInt(keys::ContinuaUltima);
        say(fill(t.called, {out_.styled(TerminalOutput::Style::Call, view_.call(t, ball)),
                            std::to_string(called), std::to_string(view_.inPlay())}));
    }
    // The spin is done once the count passes its starting value: asked for at 12, it clears at 13.
    // The end of the game clears it too, or busy() could stay true with no ball left to come.
    if (spinFrom_ >= 0 && (called > spinFrom_ || view_.over())) spinFrom_ = -1;
    // An emptied list is remembered but not printed.
    if (std::vector<int> ten = view_.lastTen(); ten != lastTen_) {
        lastTen_ = ten;
        if (!ten.empty()) {
            say(fill(t.lastTen, {view_.calls(t, ten)}));
            tenTold_ = true;
        }
    }
    // Stores the new value and reports whether it differed. The bools of the view arrive as 0 or
    // 1. The messages below read the member after this call, so they describe the new state.
    auto changed = [](int& seen, int now) {
        if (seen == now) return false;
        seen = now;
        return true;
    };
    if (changed(automatic_, view_.automatic())) say(std::string(automatic_ ? t.autoOn : t.autoOff));
    if (changed(sound_, view_.soundOn())) say(std::string(sound_ ? t.soundOnNow : t.soundOffNow));
    if (changed(twice_, view_.callTwice())) say(std::string(twice_ ? t.callTwice : t.callOnce));
    if (changed(readBack_, view_.readingBack())) {
        if (readBack_) {
            // The balls come from the component that reads them back; without it the list is empty
            // and calls() gives its text for none.
            auto* rb = engine_.scene()->findComponent<CantaNumeros>();
            say(fill(t.readBack, {view_.calls(t, rb ? rb->lucesList : std::vector<int>{})}));
        } else {
            say(std::string(t.readBackDone));
        }
    }
    if (!overSeen_ && view_.over()) {
        overSeen_ = true;
        say(fill(t.gameOver, {std::to_string(view_.inPlay())}));
    }
    updateStatus();
}

void TerminalCaller::updateStatus() {
    if (!out_.statusLine()) return;
    // The prompt comes first because it can be open over a finished or paused game, whose count
    // would otherwise hide what is being typed.
    if (prompting_) {
        out_.setStatus("> " + typed_);
        return;
    }
    if (!view_.inGame()) {
        out_.setStatus("");
        return;
    }
    const TerminalTexts& t = texts();
    std::string s = view_.setName(t) + "  " + std::to_string(view_.called()) + " / " +
                    std::to_string(view_.inPlay());
    if (view_.automatic()) s += "  " + std::string(t.autoOn);
    if (!view_.soundOn()) s += "  " + std::string(t.soundOffNow);
    out_.setStatus(s);
}

// The checks run from the widest reason to the narrowest, and the first that holds is the one
// shown. needsStill adds automatic play as a reason: spin and read-back pass true, while the
// automatic key and the toggles pass false, since they have to work during it.
std::string_view TerminalCaller::gameRefusal(bool needsStill) const {
    const TerminalTexts& t = texts();
    if (!menu_.idle()) return t.busyStarting;
    if (!view_.inGame()) return t.noGame;
    if (view_.over()) return t.busyOver;
    if (!view_.ready()) return t.busyFilling;
    if (view_.readingBack()) return t.busyReadBack;
    if (needsStill && view_.automatic()) return t.busyAuto;
    return {};
}

void TerminalCaller::onKey(int key) {
    switch (key) {
        case ' ':
        case TerminalInput::kEnter:
            spin();
            break;
        case 'a':
        case 'A':
            automatic();
            break;
        case 'r':
        case 'R':
            readBack();
            break;
        case 'm':
        case 'M':
            toggle("btnAud");
            break;
        case '2':
            toggle("btnPor2");
            break;
        case 'n':
        case 'N':
            newGame();
            break;
        case 'c':
        case 'C':
            resume();
            break;
        case 'b':
        case 'B':
            showBoard();
            break;
        case 'h':
        case 'H':
        case '?':
            say(std::string(texts().keys));
            break;
        case 'q':
        case 'Q':
        case TerminalInput::kCtrlC:
            quit();
            break;
        default:
            break;
    }
}

void TerminalCaller::spin() {
    // From the idle menu the last game is started again and this same method is queued to run
    // after it. By then the game scene is expected, so the second pass goes on to the button. With
    // a start already under way the refusal below answers instead.
    if (view_.inMenu() && menu_.idle()) {
        menu_.repeat();
        menu_.then([this] { spin(); });
        return;
    }
    if (std::string_view why = gameRefusal(true); !why.empty()) return refuse(why);
    // Read before the press, so that the ball this spin brings is sure to count as a rise.
    const int before = view_.called();
    // The order matters: the button is pressed only if a spin is open, and a press that was taken
    // still has to show a spin under way before it is announced.
    if (!view_.spinOpen() || !pressButton("btnGiraImg") || !view_.toque() ||
        !view_.toque()->spinUnderWay())
        return refuse(texts().busySpin);
    spinFrom_ = before;
    say(std::string(texts().spinning));
}

// The same detour through the menu as spin(). Success prints nothing here; observe() tells the
// change when it sees it, and a second press can switch automatic play off.
void TerminalCaller::automatic() {
    if (view_.inMenu() && menu_.idle()) {
        menu_.repeat();
        menu_.then([this] { automatic(); });
        return;
    }
    if (std::string_view why = gameRefusal(false); !why.empty()) return refuse(why);
    if (!pressButton("btnAutoImg")) refuse(texts().busySpin);
}

void TerminalCaller::readBack() {
    const TerminalTexts& t = texts();
    if (std::string_view why = gameRefusal(true); !why.empty()) return refuse(why);
    // Every ball called counts, the one resting before the camera too.
    if (Cuenco::ballsCalled() < kMinReadBack) return refuse(t.readBackFew);
    if (view_.turning()) return refuse(t.readBackTurning);
    // As on the screen: the menu button shows the read-back button, which is pressed.
    if (!pressButton("btnMenu") || !pressButton("btnCanta")) refuse(t.readBackTurning);
}

void TerminalCaller::toggle(const char* button) {
    if (std::string_view why = gameRefusal(false); !why.empty()) return refuse(why);
    if (!pressButton(button)) refuse(texts().busySpin);
}

// The prompt opens from the menu, from a finished game or from a game at rest by hand. From here
// on keys go to onPromptKey() until Enter or a cancel.
void TerminalCaller::newGame() {
    if (view_.inGame() && !view_.over()) {
        if (view_.automatic()) return refuse(texts().busyAuto);
        if (view_.readingBack()) return refuse(texts().busyReadBack);
    }
    if (!menu_.idle()) return refuse(texts().busyStarting);
    prompting_ = true;
    typed_.clear();
    say(std::string(texts().askSet));
    updateStatus();
}

void TerminalCaller::onPromptKey(int key) {
    // Both keys cancel, and Ctrl+C then quits as well. A q is ordinary text here.
    if (key == TerminalInput::kEscape || key == TerminalInput::kCtrlC) {
        prompting_ = false;
        out_.setStatus("");
        say(std::string(texts().cancelled));
        if (key == TerminalInput::kCtrlC) quit();
        return;
    }
    if (key == TerminalInput::kEnter) return submitPrompt();
    if (key == TerminalInput::kBackspace) {
        // Whole characters: UTF-8 continuation bytes go with their lead.
        while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80)
            typed_.pop_back();
        if (!typed_.empty()) typed_.pop_back();
    } else if (key >= 0x20 && key != 0x7F && typed_.size() < kLongestTyped) {
        // One byte is added at a time, so the limit of 40 counts bytes, not characters.
        typed_ += static_cast<char>(key);
    }
    updateStatus();
}

void TerminalCaller::submitPrompt() {
    // Closed before parsing, so a refused text ends the prompt too and n has to be pressed again.
    prompting_ = false;
    out_.setStatus("");
    const TerminalTexts& t = texts();
    say(fill(t.typed, {typed_}));
    auto choice = TerminalChoice::parse(typed_);
    if (!choice) return refuse(fill(t.badChoice, {typed_}));
    menu_.start(*choice);
}

// Needs a saved game, then follows the same rules as newGame(): a running game must be neither
// automatic nor reading back, and no start may be under way.
void TerminalCaller::resume() {
    if (!view_.savedGame()) return refuse(texts().noSaved);
    if (view_.inGame() && !view_.over()) {
        if (view_.automatic()) return refuse(texts().busyAuto);
        if (view_.readingBack()) return refuse(texts().busyReadBack);
    }
    if (!menu_.idle()) return refuse(texts().busyStarting);
    menu_.resume();
}

void TerminalCaller::showBoard() {
    // In the menu it is the saved game's board.
    for (const std::string& line : TerminalBoard::lines(view_, texts(), out_)) say(line);
}

// Only sets the flag and says goodbye; the loop in run() does the leaving. The guard makes a
// second call silent. An unfinished game with at least one ball called gets the line with its
// count instead of the plain farewell.
void TerminalCaller::quit() {
    if (quit_) return;
    quit_ = true;
    const TerminalTexts& t = texts();
    // Every call is stored as it happens; nothing more to save.
    if (view_.inGame() && !view_.over() && view_.called() > 0)
        say(fill(t.kept, {std::to_string(view_.called()), std::to_string(view_.inPlay())}));
    else
        say(std::string(t.bye));
}

}  // namespace tombola::app
