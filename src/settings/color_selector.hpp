#pragma once
// The colour wheel: a ring that chooses the hue by its angle and a triangle
// that chooses the shade between that hue, white and black, both in the
// wheel's local x-y plane and picked by a ray through the touch point. Every
// accepted pick is stored at once as the custom ball colour.

#include <functional>

#include "engine/core/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/material.hpp"

namespace tombola {

class ColorSelector : public engine::Component {
    TOMBOLA_COMPONENT(ColorSelector)
  public:
    static engine::Ref<ColorSelector> myslf;

    engine::Ref<engine::Camera> refCamera;
    engine::Ref<engine::Object> selectorImage;
    engine::Ref<engine::Object> outerCursor;
    engine::Ref<engine::Object> innerCursor;
    engine::MaterialPtr matColor;
    engine::Color finalColor{0, 0, 0, 1};
    engine::Color selectedColor{0, 0, 0, 0};
    float selectorAngle = 0;
    engine::Vec3 innerDelta{0, 0, 0};
    // Told every colour picked, so the sliders follow the wheel.
    std::function<void(engine::Color)> onPicked;

    void Awake() override;
    void Update() override;
    void describe(engine::Reflection& r) override;

    static engine::Color GetColor();
    void UserInputUpdate();
    // A touch at a reference-screen point: picks if it lies on the wheel.
    // Run at the touch itself, so a plain click picks as a hold does.
    bool PickAt(float x, float y);
    void SelectOuterColor(engine::Vec3 delta);
    void SelectInnerColor(engine::Vec3 delta);
    static engine::Vec3 ClampPosToCircle(engine::Vec3 pos);
    static void Barycentric(engine::Vec3 point, float& u, float& v, float& w);
    static engine::Color HSVToRGB(float h, float s, float v);
};

}  // namespace tombola
