#pragma once
// A panel's buttons as data: each row names a button, places it on the
// 1920x1080 reference screen, gives its picture and tint, the labels on it,
// what a press does and where the scene's components keep it. One short
// builder reads a table of rows, so a screen shape can place the same
// controls differently by changing data, not code.
//
// `Ctx` is what the rows' functions are handed: the scene and the
// components the presses reach.

#include <array>
#include <span>

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

// A label on a button; no name, no label. A rect of zero size takes the button's.
struct LabelRow {
    const char* name = nullptr;
    engine::Rect rect{};
    const char* text = "";
    float fontSize = 0;
    engine::Color color = engine::colors::white;
};

template <class Ctx>
struct ControlRow {
    const char* name;
    engine::Rect rect;
    const char* picture;
    engine::Color tint = engine::colors::white;
    std::array<LabelRow, 2> labels{};
    void (*press)(Ctx&, engine::Object& self) = nullptr;
    // Hands the button (and its labels, its children in order) to the
    // components that keep a reference to it.
    void (*keep)(Ctx&, engine::Button& button) = nullptr;
    const char* tag = nullptr;
};

template <class Ctx>
engine::Button& buildControl(Ctx& ctx, engine::Object* parent, const ControlRow<Ctx>& row) {
    engine::Scene& s = ctx.scene;
    engine::Button& button = ui::button(s, row.name, parent, row.rect, row.picture, row.tint);
    if (row.tag) button.object().setTag(row.tag);
    for (const LabelRow& l : row.labels) {
        if (!l.name) continue;
        const engine::Rect r = l.rect.w > 0 && l.rect.h > 0 ? l.rect : row.rect;
        ui::label(s, l.name, &button.object(), r, l.text, l.fontSize, l.color);
    }
    if (row.press)
        button.onClick.push_back(
            [ctx, press = row.press, self = &button.object()]() mutable { press(ctx, *self); });
    if (row.keep) row.keep(ctx, button);
    return button;
}

template <class Ctx>
void buildControls(Ctx& ctx, engine::Object* parent, std::span<const ControlRow<Ctx>> rows) {
    for (const ControlRow<Ctx>& row : rows) buildControl(ctx, parent, row);
}

// The text of a button's label `n` (its n-th child), for the keep functions.
inline engine::Text* labelOf(engine::Button& button, size_t n = 0) {
    engine::Object* child = button.object().child(n);
    return child ? child->get<engine::Text>() : nullptr;
}

}  // namespace tombola::scenes
