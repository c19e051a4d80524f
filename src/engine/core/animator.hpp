#pragma once
// An animation controller: named boolean and integer parameters, a playback
// speed, and a driver that turns the parameters into motion each frame. A
// driver can raise named events, which call whatever the scene bound to them
// (the drum's turn event, for one).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace tombola::engine {

class Animator : public Component {
    TOMBOLA_COMPONENT(Animator)

  public:
    // The driver gets the controller and the frame's game time already
    // multiplied by the playback speed.
    using Driver = std::function<void(Animator&, double dt)>;

    void setBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
    [[nodiscard]] bool getBool(std::string_view name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void setInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
    [[nodiscard]] int getInteger(std::string_view name) const {
        auto it = ints_.find(name);
        return it != ints_.end() ? it->second : 0;
    }
    [[nodiscard]] bool hasParameter(std::string_view name) const {
        return bools_.count(name) || ints_.count(name);
    }
    // A parameter as a number (bools read 1 and 0); false if there is none.
    bool readParameter(std::string_view name, double& out) const;

    [[nodiscard]] float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

    void setDriver(Driver d) { driver_ = std::move(d); }
    void bindEvent(std::string_view name, std::function<void()> fn) {
        events_[std::string(name)] = std::move(fn);
    }
    void raise(std::string_view name);

    // Run by the scene in the animation phase of the frame.
    void animate(double gameDt);
    [[nodiscard]] bool wantsUpdate() const override { return false; }

  private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::function<void()>, std::less<>> events_;
    float speed_ = 1.0f;
    Driver driver_;
};

}  // namespace tombola::engine
