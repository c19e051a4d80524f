#pragma once
// A template: a named recipe for an object tree plus the position and rotation
// a copy is placed at. Copies are named "<template>(Clone)".

#include <functional>
#include <string>

#include "engine/core/math.hpp"

namespace tombola::engine {

class Object;

struct ObjectTemplate {
    std::string name;
    // Fills the freshly made root (named after the template) with its parts
    // and children.
    std::function<void(Object& root)> build;
    Vec3 position{};
    Quat rotation{};
};

}  // namespace tombola::engine
