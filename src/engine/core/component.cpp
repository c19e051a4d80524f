/*
 * Passes a component's requests on to its object and scene, whose scheduler runs the sequences
 * under this component as owner. These calls need object_ set; only isActiveAndEnabled tests it.
 */
#include "engine/core/component.hpp"

#include <limits>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace tombola::engine {

// The token is shared and can outlive the component, so its holders learn here that it is gone.
Component::~Component() { life_->alive = false; }

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

double Component::secondsUntilChange() const { return std::numeric_limits<double>::infinity(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::startSequence(std::string_view name, Task task) {
    scene().scheduler().start(life_, this, name, std::move(task));
}

void Component::cancelSequence(std::string_view name) { scene().scheduler().cancel(this, name); }

int Component::sequencesRunning(std::string_view name) const {
    return scene().scheduler().running(this, name);
}

}  // namespace tombola::engine
