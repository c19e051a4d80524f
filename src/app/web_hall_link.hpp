#pragma once
// The link between the caller's browser window and a hall window of the same
// device and origin: the caller hands each new hall state to the page, which
// keeps it in the browser's local storage (a hall window opened or reloaded
// later reads it at once) and sends it on a BroadcastChannel (an open hall
// window takes it on its next frame). No server and no network.

#include <string>

#include "engine/system/hall_switch.hpp"

namespace tombola::app {

class WebHallLink : public engine::HallSwitch {
  public:
    // The caller's side.
    static void publish(const std::string& line);
    // Opens the hall window (?view=hall), or closes the one this page opened.
    void toggle() override;
    [[nodiscard]] bool isOpen() const override;

    // The hall's side: the newest line the page holds, and a number that
    // changes with every line that arrives.
    static int serial();
    static std::string latest();
    // Tells the page that the line of this serial is on screen now.
    static void shown(int serial);
};

}  // namespace tombola::app
