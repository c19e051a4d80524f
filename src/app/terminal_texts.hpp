#pragma once
// The words of the terminal caller in the game's four languages, in the order
// of the stored language index (English, Spanish, Portuguese, French), taking
// the game's own words where it has them (the last-ten panel's title). "{}"
// marks where fill() puts its values, in order.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tombola::app {

struct TerminalTexts {
    std::string_view headless;     // no window asked for
    std::string_view keys;         // the key list
    std::string_view soundDevice;  // {} the device
    std::string_view soundNone;
    std::string_view soundFast;
    std::string_view soundOff;
    std::string_view savedGame;  // {} set, {} drawn, {} in play
    std::string_view menuHint;   // {} set
    std::string_view starting;   // {} set
    std::string_view resuming;   // {} set
    std::string_view ready;      // {} drawn, {} in play
    std::string_view spinning;
    std::string_view called;   // {} call, {} drawn, {} in play
    std::string_view lastTen;  // {} list
    std::string_view letter;   // {} index, {} letter
    std::string_view autoOn, autoOff;
    std::string_view soundOnNow, soundOffNow;
    std::string_view callTwice, callOnce;
    std::string_view readBack;  // {} list
    std::string_view readBackDone;
    std::string_view gameOver;  // {} in play
    std::string_view board;     // {} set, {} drawn, {} in play
    std::string_view drawn;     // {} list
    std::string_view noneYet;
    std::string_view kept;  // {} drawn, {} in play
    std::string_view bye;
    std::string_view askSet;
    std::string_view typed;      // {} what was typed
    std::string_view badChoice;  // {} what was typed
    std::string_view cancelled;
    std::string_view noSaved;
    std::string_view noGame;
    std::string_view menuRefused;
    // Refusals.
    std::string_view busyFilling, busySpin, busyAuto, busyReadBack, busyStarting, busyOver;
    std::string_view readBackFew, readBackTurning;
    // The set in play.
    std::string_view set75, set90, setRange, setLetters;  // setRange: {} low, {} high
    std::string_view even, odd;

    // The row of a language index; English outside 0..3.
    static const TerminalTexts& of(int language);
};

std::string fill(std::string_view pattern, std::initializer_list<std::string> values);

}  // namespace tombola::app
