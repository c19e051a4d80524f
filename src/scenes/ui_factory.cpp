/*
 * Builds interface objects by creating a named object under a parent, adding its components and
 * setting their fields. Each helper returns a reference to what it made, so the caller can go on
 * setting it up. The notice is put together from the layer and label helpers.
 */
#include "scenes/ui_factory.hpp"

namespace tombola::scenes::ui {

using namespace engine;

Object& layer(Scene& s, const std::string& name, Object* parent, int depth) {
    Object& o = s.create(name, parent);
    o.add<Layer>().depth = depth;
    return o;
}

Text& label(Scene& s, const std::string& name, Object* parent, Rect r, const std::string& content,
            float fontSize, Color c) {
    Object& o = s.create(name, parent);
    auto& t = o.add<Text>();
    t.rect = r;
    t.content = content;
    t.fontSize = fontSize;
    t.color = c;
    t.order = 2;
    return t;
}

Button& button(Scene& s, const std::string& name, Object* parent, Rect r,
               const std::string& picture, Color c) {
    Object& o = s.create(name, parent);
    auto& img = o.add<Image>();
    // The picture and the button get the same rectangle, so the face and the button cover the same
    // area.
    img.rect = r;
    img.picture = picture;
    img.color = c;
    auto& b = o.add<Button>();
    b.rect = r;
    b.order = 1;
    return b;
}

Slider& slider(Scene& s, const std::string& name, Object* parent, Rect r, float lo, float hi,
               float value) {
    Object& o = s.create(name, parent);
    auto& sl = o.add<Slider>();
    sl.rect = r;
    sl.minValue = lo;
    sl.maxValue = hi;
    // Set after the limits, so the slider already has its range when the value arrives.
    sl.setValueQuiet(value);
    return sl;
}

FlashNotice& notice(Scene& s, const std::string& name, Object* parent, Rect r, int depth,
                    float fontSize) {
    Object& o = layer(s, name, parent, depth);
    auto& back = s.create("fondo_" + name, &o).add<Image>();
    back.rect = r;
    back.picture = "roundRect";
    back.color = Color{0.1f, 0.05f, 0.05f, 0.92f};
    // Starts empty and is 40 narrower than the backing: a notice 600 wide leaves 560 for its
    // words.
    Text& line = label(s, "tex_" + name, &o, {r.x, r.y, r.w - 40, r.h}, "", fontSize,
                       Color{1, 0.85f, 0.2f, 1});
    auto& n = o.add<FlashNotice>();
    n.text = &line;
    n.layer = o.get<Layer>();
    // This is the same layer the notice was just given, so the notice can show it later.
    o.get<Layer>()->shown = false;
    return n;
}

}  // namespace tombola::scenes::ui
