#include "scenes/ui_factory.hpp"

namespace tombola::scenes::ui {

using namespace engine;

Object& layer(Scene& s, const std::string& name, Object* parent, int depth) {
    Object& o = s.create(name, parent);
    o.add<Layer>().depth = depth;
    return o;
}

Text& label(Scene& s, const std::string& name, Object* parent, Rect r, const std::string& content, float fontSize,
            Color c) {
    Object& o = s.create(name, parent);
    auto& t = o.add<Text>();
    t.rect = r;
    t.content = content;
    t.fontSize = fontSize;
    t.color = c;
    t.order = 2;
    return t;
}

Button& button(Scene& s, const std::string& name, Object* parent, Rect r, const std::string& picture, Color c) {
    Object& o = s.create(name, parent);
    auto& img = o.add<Image>();
    img.rect = r;
    img.picture = picture;
    img.color = c;
    auto& b = o.add<Button>();
    b.rect = r;
    b.order = 1;
    return b;
}

Slider& slider(Scene& s, const std::string& name, Object* parent, Rect r, float lo, float hi, float value) {
    Object& o = s.create(name, parent);
    auto& sl = o.add<Slider>();
    sl.rect = r;
    sl.minValue = lo;
    sl.maxValue = hi;
    sl.setValueQuiet(value);
    return sl;
}

}  // namespace tombola::scenes::ui
