/*
 * Builds the per-frame functions that an Animator runs to move panels and objects. Each driver
 * keeps its own progress inside its closure and looks at the animator's parameter on every call,
 * so setting the parameter is enough to start a move. The two layer drivers share slide and run
 * both ways, while moveOnInt runs once and then leaves the object alone.
 */
#include "scenes/panel_drivers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/ui/widget.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

// Maps 0 to 0 and 1 to 1 with no speed at either end; 0.25 gives about 0.16.
float smooth(float t) { return t * t * (3 - 2 * t); }

Animator::Driver slide(std::function<bool(const Animator&)> shown, float hiddenX, float hiddenY,
                       double seconds) {
    // `at` is 0 hidden .. 1 shown; it starts where the parameter says, so a
    // panel that starts shown does not slide in.
    return [shown = std::move(shown), hiddenX, hiddenY, seconds, at = -1.0](Animator& a,
                                                                            double dt) mutable {
        Layer* layer = a.object().get<Layer>();
        if (!layer) return;
        double target = shown(a) ? 1.0 : 0.0;
        // The negative start marks the first call, which takes the target without sliding.
        if (at < 0) at = target;
        double step = seconds > 0 ? dt / seconds : 1.0;
        // Progress stays linear and is eased only afterwards, so a change of target halfway turns
        // back from the same spot without a jump.
        at = target > at ? std::min(target, at + step) : std::max(target, at - step);
        float k = smooth(static_cast<float>(at));
        layer->offsetX = hiddenX * (1 - k);
        layer->offsetY = hiddenY * (1 - k);
        // Stays on during the slide out and goes off only in the call where progress reaches 0.
        layer->shown = at > 0.0;
    };
}

}  // namespace

Animator::Driver slideLayerOnBool(std::string param, float hiddenX, float hiddenY, double seconds) {
    return slide([param](const Animator& a) { return a.getBool(param); }, hiddenX, hiddenY,
                 seconds);
}

Animator::Driver slideLayerOnInt(std::string param, std::function<bool(int)> shownWhen,
                                 float hiddenX, float hiddenY, double seconds) {
    return slide([param, shownWhen = std::move(shownWhen)](
                     const Animator& a) { return shownWhen(a.getInteger(param)); },
                 hiddenX, hiddenY, seconds);
}

Animator::Driver moveOnInt(std::string param, int value, Vec3 fromPos, Vec3 fromEuler, Vec3 toPos,
                           Vec3 toEuler, double seconds) {
    return [=, t = 0.0, placed = false](Animator& a, double dt) mutable {
        Object& o = a.object();
        // The start pose is set on the first call, even while the parameter holds another value.
        if (!placed) {
            o.setLocalPosition(fromPos);
            o.setLocalEuler(fromEuler);
            placed = true;
        }
        // Leaving the value pauses the move and returning resumes it, since t is kept.
        if (a.getInteger(param) != value || t >= seconds) return;
        t = std::min(seconds, t + dt);
        float k = smooth(static_cast<float>(seconds > 0 ? t / seconds : 1.0));
        o.setLocalPosition(fromPos + (toPos - fromPos) * k);
        // Angles are blended as plain numbers: from 350 to 10 turns back through 180.
        o.setLocalEuler(fromEuler + (toEuler - fromEuler) * k);
    };
}

}  // namespace tombola::scenes
