#pragma once
// Small helpers that make interface objects: layers, labels, picture buttons
// and sliders, placed on the 1920x1080 reference screen.

#include <string>

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/flash_notice.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace tombola::scenes::ui {

engine::Object& layer(engine::Scene& s, const std::string& name, engine::Object* parent, int depth);
engine::Text& label(engine::Scene& s, const std::string& name, engine::Object* parent,
                    engine::Rect r, const std::string& content, float fontSize,
                    engine::Color c = engine::colors::white);
// An object with an Image and a Button (the image is the button's face).
engine::Button& button(engine::Scene& s, const std::string& name, engine::Object* parent,
                       engine::Rect r, const std::string& picture,
                       engine::Color c = engine::colors::white);
engine::Slider& slider(engine::Scene& s, const std::string& name, engine::Object* parent,
                       engine::Rect r, float lo, float hi, float value);
// A notice line on its own layer over a dark backing, hidden until shown.
engine::FlashNotice& notice(engine::Scene& s, const std::string& name, engine::Object* parent,
                            engine::Rect r, int depth, float fontSize);

}  // namespace tombola::scenes::ui
