#pragma once
// Systems that live beside a scene's objects and are driven by the frame:
// physics steps and anything else that has to know when objects go away.

namespace tombola::engine {

class Object;
class Component;
class Scene;

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // Fixed-step simulation of the frame's game time; delivers its events.
    virtual void step(Scene& /*scene*/, double /*gameDt*/) {}
    // A part was attached to an object of the scene.
    virtual void componentAdded(Component& /*c*/) {}
    // A part is about to be destroyed (its object is going away).
    virtual void componentDestroyed(Component& /*c*/) {}
    // Whether a step would change nothing (every body lies still); a frame
    // loop that draws on demand stops stepping only then.
    [[nodiscard]] virtual bool atRest() const { return true; }
};

}  // namespace tombola::engine
