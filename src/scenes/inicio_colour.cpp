#include "scenes/inicio_colour.hpp"

#include <vector>

#include "engine/bodies/collider.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "scenes/ui_factory.hpp"
#include "settings/color_bola_custom.hpp"
#include "settings/color_selector.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

// The wheel's local units are small; the scene shows it this many times larger.
constexpr float kWheelScale = 8.0f;

void placeWheel(Scene& s, const MaterialPtr& preview) {
    Object& wheel = s.create("_ColorSelector");
    wheel.setLocalPosition({3.6f, 0.3f, -4.0f});
    wheel.setLocalScale({kWheelScale, kWheelScale, kWheelScale});
    // The touch target: a thin slab over the wheel, in world units.
    wheel.add<Collider>(ShapeDesc::box({0.3f * kWheelScale, 0.3f * kWheelScale, 0.05f}));
    // Slightly see-through, so the renderer blends the pictures' empty parts.
    auto ring = makeMaterial(Color{1, 1, 1, 0.99f}, 0.0f, 0.6f);
    ring->doubleSided = true;
    ring->unlit = true;  // the hues as picked, not as lit
    ring->picture = "hueRing";
    ring->emissive = {0.15f, 0.15f, 0.15f, 1};
    wheel.add<MeshRenderer>(MeshBuilder::quad(0.6f, 0.6f), ring);

    Object& shade = s.create("selectorImage", &wheel);
    shade.setLocalPosition({0, 0, -0.002f});
    // Tinted by the hue under the ring's cursor, which starts at the top: red.
    auto tri = makeMaterial(Color{1, 0, 0, 0.99f}, 0.0f, 0.6f);
    tri->doubleSided = true;
    tri->unlit = true;
    tri->picture = "shadeTriangle";
    shade.add<MeshRenderer>(MeshBuilder::quad(0.3f, 0.3f), tri);
    // Over it the white share, so each point shows the colour it picks.
    Object& whiten = s.create("selectorBlanco", &wheel);
    whiten.setLocalPosition({0, 0, -0.003f});
    auto white = makeMaterial(Color{1, 1, 1, 0.99f}, 0.0f, 0.6f);
    white->doubleSided = true;
    white->unlit = true;
    white->picture = "whiteTriangle";
    whiten.add<MeshRenderer>(MeshBuilder::quad(0.3f, 0.3f), white);

    auto cursorPaint = makeMaterial(colors::white, 0.0f, 0.3f);
    Object& outer = s.create("outerCursor", &wheel);
    outer.setLocalPosition({0, 0.225f, -0.004f});
    outer.add<MeshRenderer>(MeshBuilder::sphere(0.012f, 16, 8), cursorPaint);
    Object& inner = s.create("innerCursor", &wheel);
    inner.setLocalPosition({0, 0, -0.004f});
    inner.add<MeshRenderer>(MeshBuilder::sphere(0.01f, 16, 8), cursorPaint);

    auto& selector = wheel.add<ColorSelector>();
    selector.selectorImage = &shade;
    selector.outerCursor = &outer;
    selector.innerCursor = &inner;
    selector.matColor = preview;
    if (Object* cam = s.find("camaraMenu")) selector.refCamera = cam->get<Camera>();
}

}  // namespace

void buildColourScreen(Scene& s) {
    auto preview = makeMaterial(Color{0, 0, 0, 1});

    Object& screen = ui::layer(s, "pantallaColor", nullptr, 45);
    auto& back = s.create("fondoPantallaColor", &screen).add<Image>();
    back.rect = {480, 540, 900, 1000};
    back.picture = "ui/cartel";
    back.color = Color{0.06f, 0.08f, 0.16f, 0.97f};

    Object& mixer = s.create("ColorBolaCustom", &screen);
    auto& custom = mixer.add<ColorBolaCustom>();
    custom.imgColor = preview;
    Ref<ColorBolaCustom> c(&custom);
    struct Channel {
        const char* name;
        Color tint;
        float y;
        void (ColorBolaCustom::*moved)();
        void (ColorBolaCustom::*store)();
    };
    const Channel channels[] = {
        {"SliderR", colors::red, 420, &ColorBolaCustom::ValorR, &ColorBolaCustom::GuardarR},
        {"SliderG", colors::green, 540, &ColorBolaCustom::ValorG, &ColorBolaCustom::GuardarG},
        {"SliderB", colors::blue, 660, &ColorBolaCustom::ValorB, &ColorBolaCustom::GuardarB}};
    for (const Channel& ch : channels) {
        Slider& sl = ui::slider(s, ch.name, &mixer, {520, ch.y, 600, 60}, 0.0f, 1.0f, 0.0f);
        sl.onValueChanged.push_back([c, f = ch.moved](float) {
            if (c) (c.get()->*f)();
        });
        sl.onRelease.push_back([c, f = ch.store] {
            if (c) (c.get()->*f)();
        });
        auto& mark = s.create(std::string("marca") + ch.name, &mixer).add<Image>();
        mark.rect = {170, ch.y, 50, 50};
        mark.color = ch.tint;
    }
    // The preview follows the colour being mixed, from either control.
    Object& swatch = s.create("vistaColor", &screen);
    auto& swatchImg = swatch.add<Image>();
    swatchImg.rect = {480, 210, 220, 220};
    swatchImg.picture = "circle";
    swatchImg.order = 2;
    auto& follow = swatch.add<Animator>();
    follow.setDriver([img = Ref<Image>(&swatchImg), preview](Animator&, double) {
        if (img) img->color = preview->baseColor;
    });

    placeWheel(s, preview);
    Object* wheel = s.find("_ColorSelector");
    if (wheel)
        if (auto* selector = wheel->get<ColorSelector>()) {
            selector->onPicked = [c](Color picked) {
                if (c) c->SetColor(picked);
            };
            // The wheel is in the scene, not on the interface: a touch that
            // no button took picks there at once, a plain click included.
            s.setTouchHandler([w = Ref<ColorSelector>(selector)](float x, float y) {
                if (w) w->PickAt(x, y);
            });
        }

    // Open: the menu steps aside so the wheel behind it can be seen and
    // touched; closing brings it back as it was.
    Ref<Object> screenRef(&screen), wheelRef(wheel);
    std::vector<Ref<Object>> aside;
    for (const char* name : {"miCanvas", "titulo", "marcos"})
        if (Object* o = s.find(name)) aside.emplace_back(o);
    auto open = [=](bool on) {
        if (screenRef) screenRef->setActive(on);
        if (wheelRef) wheelRef->setActive(on);
        for (const auto& o : aside)
            if (o) o->setActive(!on);
    };
    // The custom look's button leads here.
    if (Object* customBtn = s.find("btnCustom"))
        if (auto* b = customBtn->get<Button>()) b->onClick.push_back([open] { open(true); });
    Button& done =
        ui::button(s, "btnCerrarColor", &screen, {480, 900, 300, 120}, "roundRect", colors::green);
    ui::label(s, "texCerrarColor", &done.object(), done.rect, "OK", 56);
    done.onClick.push_back([open] { open(false); });
    screen.setActive(false);
    if (wheel) wheel->setActive(false);
}

}  // namespace tombola::scenes
