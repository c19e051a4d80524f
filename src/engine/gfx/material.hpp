#pragma once
// How a surface looks: a base colour, how metallic and how rough it is, a
// glow, and optionally a named picture laid over it. Materials are shared:
// painting one (the drum colour sliders do) repaints every mesh that uses it.

#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace tombola::engine {

struct Material {
    Color baseColor = colors::white;
    float metallic = 0.0f;   // 0 plastic .. 1 metal
    float roughness = 0.5f;  // 0 mirror .. 1 chalk
    Color emissive{0, 0, 0, 1};
    // A picture name the renderer asks the picture factory for ("img75/42",
    // "wood"); empty for a plain colour. The picture multiplies the base colour.
    std::string picture;
    // Drawn from both sides (thin sheets, the wire cage).
    bool doubleSided = false;
    // Shown as its colour (times its picture), untouched by light: a colour
    // chooser must show the very colour it picks.
    bool unlit = false;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(Color base, float metallic = 0.0f, float roughness = 0.5f) {
    auto m = std::make_shared<Material>();
    m->baseColor = base;
    m->metallic = metallic;
    m->roughness = roughness;
    return m;
}

}  // namespace tombola::engine
