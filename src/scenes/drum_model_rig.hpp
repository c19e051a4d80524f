#pragma once

// The drum model built into a bare physics world and driven through its cycle
// the way the game drives it: pour, close the lid, turn, stop, open the chute,
// let one ball through the gate into the bowl. One fixed step is one frame.
// Used by the drum tests and the drum benchmark; the game builds its own
// scene objects from DrumModel instead.

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "drum_model.hpp"
#include "physics/physics_world.hpp"

namespace tombola::scenes {

class DrumModelRig {
  public:
    // User ids: balls carry their number (1..100); parts carry kPartUserBase + index in
    // DrumModel::parts().
    static constexpr std::uint64_t kPartUserBase = 1000;

    explicit DrumModelRig(const DrumModel& model, engine::PhysicsConfig config = {});

    engine::PhysicsWorld& world() { return world_; }
    const DrumModel& model() const { return model_; }
    double time() const { return world_.time(); }

    // Puts the balls above the ramp; numbers[i] is poured i-th with masses[i].
    void pour(const std::vector<int>& numbers, const std::vector<float>& masses);
    // Closes the lid: 20 turns of 6 degrees, each followed by a 0.02 s wait.
    void closeLid();
    void removeRamp();
    // Raises the cap from the cover to the hole, then turns `turns` whole turns
    // with the paddles growing in, and stops with the exit over the neck: cap
    // and paddles off, the exit trigger armed.
    void spin(int turns);
    // One second after the stop the cover opens; the first ball wholly below it
    // closes it again. Returns that ball, or nothing after `timeout` seconds.
    std::optional<int> openChute(double timeout = 5.0);
    double lastEntryDelay() const { return lastEntryDelay_; }  // cover opening to entry
    // Two seconds after the entry the gate opens; the ball leaving the exit
    // closes it. False if it had not left `stuckAfter` seconds after opening.
    bool openGate(double stuckAfter = 4.0);
    // Runs until the released ball rests in the bowl, then takes it out of the
    // world as the game's bowl does. False if it never settles there.
    bool settleInBowl(int number, double timeout = 8.0);
    // Runs the simulation with every part where it is.
    void run(double seconds);
    // Called after every frame; benchmarks time the frames with it.
    void setFrameListener(std::function<void()> listener) { frameListener_ = std::move(listener); }

    int ballsInWorld() const { return static_cast<int>(balls_.size()); }
    std::vector<int> ballsOutsideDrum() const;  // neither in the cage nor in its neck
    int ballsInNeck() const;  // waiting in the exit hole's neck, below the cage's sphere
    std::optional<engine::BodyId> ballBody(int number) const;
    int escapes() const { return escapes_; }  // strays the catch volumes put back
    double turningSeconds() const { return turningSeconds_; }

    engine::BodyId partBody(
        std::string_view name) const;  // throws std::out_of_range for unknown names

  private:
    void frame();  // one fixed step with every kinematic part at its pose
    void frames(double seconds);
    void handle(const engine::PhysicsEvent& e);
    void returnStray(int number);

    const DrumModel& model_;
    engine::PhysicsWorld world_;
    std::vector<engine::BodyId> parts_;  // same order as model_.parts()
    std::vector<int> paddleIndex_;       // per part: which paddle it is, or -1
    engine::BodyId exitTrigger_{};
    std::unordered_map<int, engine::BodyId> balls_;
    std::unordered_map<std::uint64_t, int> catchUsers_;

    float cageAngle_ = 0.0f;
    float lidClosed_ = 0.0f;
    float capRaised_ = 1.0f;
    float paddlesGrown_ = 0.0f;
    float gateOpen_ = 0.0f;
    bool exitArmed_ = false;
    std::optional<int> entered_;
    bool left_ = false;
    double lastEntryDelay_ = 0.0;
    int escapes_ = 0;
    double turningSeconds_ = 0.0;
    std::function<void()> frameListener_;
};

}  // namespace tombola::scenes
