/*
 * Wires one CambioBombo component to both sets of drum parts, the mesh look and the bar-grid look,
 * and builds the controls that drive it. The look and colour buttons go on the caller's button
 * panel, while the sliders and selectors get a layer of their own. A touch ends in a handler that
 * only forwards to the component, so the state of the look is kept there and not in the controls.
 * buildDrum has to run first, because the part pointers are used here without a null check.
 */
#include "scenes/juego_looks.hpp"

#include "engine/gfx/mesh_renderer.hpp"
#include "scenes/ui_factory.hpp"
#include "settings/cambio_bombo.hpp"

namespace tombola::scenes {

using namespace engine;

void buildDrumLooks(Scene& s, const DrumRefs& d, Object& buttonPanel) {
    Object& obj = s.create("cambioBombo");
    auto& c = obj.add<CambioBombo>();
    c.bomboMaya = d.bomboMaya->get<MeshRenderer>();
    c.bomboTapa = d.bomboTapa->get<MeshRenderer>();
    c.bomboPuerta = d.bomboPuerta->get<MeshRenderer>();
    c.cuencoMaya = d.cuencoMaya->get<MeshRenderer>();
    // The mesh stand is passed as a whole object, unlike the mesh parts above, which are passed as
    // their renderers.
    c.bomboSoporte = d.bomboSoporte;
    c.bomboRejaMaya = d.bomboRejaMaya;
    c.bomboRejaSoporte = d.bomboRejaSoporte;
    c.bomboRejaTapa = d.bomboRejaTapa;
    c.bomboRejaPuerta = d.bomboRejaPuerta;
    c.cuenco1 = d.cuenco1;
    // Metallic paints; the renderer dresses the bar-grid parts with them.
    c.matBomboOro = makeMaterial({1, 1, 0, 1}, 1.0f, 0.22f);
    c.matSoporte = makeMaterial({1, 1, 1, 1}, 1.0f, 0.3f);
    c.matCuenco1 = makeMaterial({1, 1, 0, 1}, 0.6f, 0.35f);

    // The handlers outlive this call, so they copy this reference and test it before use; once it
    // is empty a touch does nothing.
    Ref<CambioBombo> ref(&c);
    Button& look = ui::button(s, "btnBombo", &buttonPanel, {1290, 990, 130, 110}, "ui/bomboReja",
                              Color{0.2f, 0.2f, 0.3f, 1});
    look.onClick.push_back([ref] {
        if (ref) ref->CambiarBombo();
    });
    c.btnBombo = look.object().get<Image>();
    ui::label(s, "texBtnBombo", &look.object(), look.rect, "◎", 64);
    Button& colour = ui::button(s, "btnColor", &buttonPanel, {1290, 860, 130, 110}, "ui/btnColor",
                                Color{0.2f, 0.2f, 0.3f, 1});
    colour.onClick.push_back([ref] {
        if (ref) ref->CambiarBomboColor();
    });
    c.btnColor = &colour.object();
    ui::label(s, "texBtnColor", &colour.object(), colour.rect, "RGB", 40);

    Object& sliders = ui::layer(s, "btnPadreSlider", nullptr, 17);
    c.btnPadreSlider = &sliders;
    auto& back = s.create("fondoSliders", &sliders).add<Image>();
    back.rect = {1300, 560, 520, 420};
    back.picture = "ui/cartel";
    back.color = Color{0.08f, 0.08f, 0.14f, 0.95f};
    back.object().add<Button>().rect =
        back.rect;  // a touch between its controls reaches nothing under it
    // Ties a slider to the component field that will hold it, so one loop can fill all three.
    struct Channel {
        const char* name;
        Color tint;
        float y;
        Ref<Slider>* slot;
    };
    const Channel channels[] = {{"sliRed", colors::red, 480, &c.sliRed},
                                {"sliGreen", colors::green, 560, &c.sliGreen},
                                {"sliBlue", colors::blue, 640, &c.sliBlue}};
    for (const Channel& ch : channels) {
        Slider& sl = ui::slider(s, ch.name, &sliders, {1300, ch.y, 420, 50}, 0.0f, 1.0f, 0.0f);
        // The new value is dropped and the same call serves all three channels; saving waits for
        // the release below, so a drag does not call GuardaColor at every step.
        sl.onValueChanged.push_back([ref](float) {
            if (ref) ref->SliderValor();
        });
        sl.onRelease.push_back([ref] {
            if (ref) ref->GuardaColor();
        });
        *ch.slot = &sl;
        auto& mark = s.create(std::string("tint_") + ch.name, &sliders).add<Image>();
        // Rects give centre and size: the slider's left edge is 1300 - 210 = 1090, and this mark
        // ends at 1070 + 15 = 1085, just clear of it.
        mark.rect = {1070, ch.y, 30, 30};
        mark.color = ch.tint;
    }
    Button& drum = ui::button(s, "btnSelecBombo", &sliders, {1180, 400, 220, 70}, "ui/boton",
                              Color{0.2f, 0.2f, 0.3f, 1});
    c.texBombo = &ui::label(s, "texBombo", &drum.object(), drum.rect, "BOMBO", 34);
    drum.onClick.push_back([ref] {
        if (ref) ref->SelecMaterialBombo();
    });
    Button& stand = ui::button(s, "btnSelecSoporte", &sliders, {1420, 400, 220, 70}, "ui/boton",
                               Color{0.2f, 0.2f, 0.3f, 1});
    c.texSoporte = &ui::label(s, "texSoporte", &stand.object(), stand.rect, "BASE", 34);
    stand.onClick.push_back([ref] {
        if (ref) ref->SelecMaterialSoporte();
    });
    Button& close =
        ui::button(s, "btnCerrarSliders", &sliders, {1300, 730, 200, 60}, "ui/btnNo", colors::red);
    close.onClick.push_back([ref] {
        if (ref) ref->OcultarSlider();
    });
}

}  // namespace tombola::scenes
