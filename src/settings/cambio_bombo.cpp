/*
 * Switches the drum between its mesh and bar-grid looks, and paints the bar-grid one from three
 * sliders. The look is saved when it changes and applied again by Start. For colours, selecMat
 * says which part the sliders stand for, 0 the drum and 1 the stand. Choosing a part loads its
 * stored colour into the sliders, SliderValor paints its material from them, and GuardaColor saves
 * what the material holds. Start ends by launching InicioColores, which fills in first-run colours
 * and paints both parts.
 */
#include "settings/cambio_bombo.hpp"

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/switches.hpp"

namespace tombola {

using namespace engine;

namespace {
// Touches only the renderer's visible flag, not the object's active state.
void draw(const Ref<MeshRenderer>& r, bool on) {
    if (r) r->visible = on;
}
// Forces full opacity, whatever alpha the colour brings.
void paint(const MaterialPtr& m, Color c) {
    if (m) m->baseColor = Color{c.r, c.g, c.b, 1};
}
}  // namespace

// Sets the parts of both looks on each call, so nothing of the old look stays on and repeating a
// call does no harm. The colour button comes and goes with the bar grid, the look that the sliders
// paint.
void CambioBombo::applyLook(int look) {
    const bool grid = look == code(DrumLook::BarGrid);
    show(btnColor, grid);
    draw(bomboMaya, !grid);
    draw(bomboTapa, !grid);
    draw(bomboPuerta, !grid);
    draw(cuencoMaya, !grid);
    show(bomboSoporte, !grid);
    if (btnBombo) btnBombo->picture = grid ? imgBombo1 : imgBombo;
    for (auto* o : {&bomboRejaMaya, &bomboRejaSoporte, &bomboRejaTapa, &bomboRejaPuerta, &cuenco1})
        show(*o, grid);
}

void CambioBombo::Start() {
    // Only the stored Mesh code gives the mesh drum; any other value falls back to the bar grid.
    const bool bars = engine().store().getInt(keys::BomboImage) != code(DrumLook::Mesh);
    applyLook(bars ? code(DrumLook::BarGrid) : code(DrumLook::Mesh));
    // The two paint selectors in the game's language.
    struct Names {
        const char* drum;
        const char* stand;
    };
    static const Names names[] = {
        {"DRUM", "STAND"}, {"BOMBO", "BASE"}, {"GLOBO", "BASE"}, {"TAMBOUR", "SOCLE"}};
    const int language = engine().store().getInt(keys::SaveIdioma);
    // A code outside 0 to 3 uses the first row, so 7 gives DRUM and STAND.
    const Names& n = names[language >= 0 && language < 4 ? language : 0];
    if (texBombo) texBombo->content = n.drum;
    if (texSoporte) texSoporte->content = n.stand;
    startSequence("InicioColores", InicioColores());
}

void CambioBombo::setSliders(float r, float g, float b) {
    if (sliRed) sliRed->setValueQuiet(r);
    if (sliGreen) sliGreen->setValueQuiet(g);
    if (sliBlue) sliBlue->setValueQuiet(b);
}

Color CambioBombo::sliderColor() const {
    // A missing slider counts as 0 for its channel.
    return {sliRed ? sliRed->value() : 0, sliGreen ? sliGreen->value() : 0,
            sliBlue ? sliBlue->value() : 0, 1};
}

// Runs in steps with 0.1 s waits, 0.4 s in all on the first run and 0.3 s later. The sliders carry
// each colour to its material, the stand's first and the drum's last, so they end up showing the
// drum, as selecMat 0 says.
Task CambioBombo::InicioColores() {
    SettingsStore& st = engine().store();
    co_await wait(0.1);
    // 0 means the first-run colours were never written: yellow (1, 1, 0) for the drum and white
    // for the stand. The mark set to 1 here also lets GuardaColor save, which it refuses to do
    // before.
    if (st.getInt(keys::MaterialInicio) == 0) {
        st.batch([](SettingsStore::Batch& b) {
            b.setInt(keys::MaterialInicio, 1);
            b.setFloat(keys::SliRojo, 1.0f);
            b.setFloat(keys::SliVerde, 1.0f);
            b.setFloat(keys::SliAzul, 0.0f);
        });
        co_await wait(0.1);
        st.batch([](SettingsStore::Batch& b) {
            b.setFloat(keys::RojoBase, 1.0f);
            b.setFloat(keys::VerdeBase, 1.0f);
            b.setFloat(keys::AzulBase, 1.0f);
        });
        co_await wait(0.1);
    } else {
        co_await wait(0.1);
    }
    selecMat = 0;
    setSliders(st.getFloat(keys::RojoBase), st.getFloat(keys::VerdeBase),
               st.getFloat(keys::AzulBase));
    paint(matSoporte, sliderColor());
    co_await wait(0.1);
    if (texBombo) texBombo->color = colors::green;
    setSliders(st.getFloat(keys::SliRojo), st.getFloat(keys::SliVerde), st.getFloat(keys::SliAzul));
    paint(matBomboOro, sliderColor());
    // The bowl copies the colour the drum was just given, so the two match.
    if (matBomboOro) paint(matCuenco1, matBomboOro->baseColor);
    OcultarSlider();
}

void CambioBombo::CambiarBombo() {
    SettingsStore& st = engine().store();
    const int look = st.getInt(keys::BomboImage);
    if (look == code(DrumLook::Mesh)) {
        st.setInt(keys::BomboImage, code(DrumLook::BarGrid));
        applyLook(code(DrumLook::BarGrid));
    } else if (look == code(DrumLook::BarGrid)) {
        st.setInt(keys::BomboImage, code(DrumLook::Mesh));
        applyLook(code(DrumLook::Mesh));
        // The sliders belong to the bar grid, so they are put away with it.
        OcultarSlider();
    }
}

void CambioBombo::CambiarBomboColor() {
    if (btnPadreSlider) btnPadreSlider->setActive(!btnPadreSlider->activeSelf());
}

void CambioBombo::OcultarSlider() { show(btnPadreSlider, false); }

void CambioBombo::SelecMaterialBombo() {
    SettingsStore& st = engine().store();
    selecMat = 0;
    if (texBombo) texBombo->color = colors::green;
    if (texSoporte) texSoporte->color = colors::white;
    setSliders(st.getFloat(keys::SliRojo), st.getFloat(keys::SliVerde), st.getFloat(keys::SliAzul));
}

void CambioBombo::SelecMaterialSoporte() {
    SettingsStore& st = engine().store();
    // Set before the sliders take the stand's colour, so from here on SliderValor paints the stand
    // and not the drum.
    selecMat = 1;
    if (texBombo) texBombo->color = colors::white;
    if (texSoporte) texSoporte->color = colors::green;
    setSliders(st.getFloat(keys::RojoBase), st.getFloat(keys::VerdeBase),
               st.getFloat(keys::AzulBase));
}

// Paints only. Nothing is stored until GuardaColor, so dragging a slider does not write to the
// store at every move.
void CambioBombo::SliderValor() {
    const Color c = sliderColor();
    if (selecMat == 1) {
        paint(matSoporte, c);
    } else if (selecMat == 0) {
        paint(matBomboOro, c);
        if (matBomboOro) paint(matCuenco1, matBomboOro->baseColor);
    }
}

void CambioBombo::GuardaColor() {
    SettingsStore& st = engine().store();
    if (st.getInt(keys::MaterialInicio) != 1) return;
    if (selecMat == 1 && matSoporte) {
        // Read from the material and not from the sliders, so what is saved is the colour on show.
        const Color c = matSoporte->baseColor;
        st.batch([&](SettingsStore::Batch& b) {
            b.setFloat(keys::RojoBase, c.r);
            b.setFloat(keys::VerdeBase, c.g);
            b.setFloat(keys::AzulBase, c.b);
        });
    } else if (selecMat == 0 && matBomboOro) {
        const Color c = matBomboOro->baseColor;
        st.batch([&](SettingsStore::Batch& b) {
            b.setFloat(keys::SliRojo, c.r);
            b.setFloat(keys::SliVerde, c.g);
            b.setFloat(keys::SliAzul, c.b);
        });
    }
}

void CambioBombo::describe(Reflection& r) {
    r.field("selecMat", selecMat);
    r.op("CambiarBombo", [this] { CambiarBombo(); });
    r.op("CambiarBomboColor", [this] { CambiarBomboColor(); });
    r.op("OcultarSlider", [this] { OcultarSlider(); });
    r.op("SelecMaterialBombo", [this] { SelecMaterialBombo(); });
    r.op("SelecMaterialSoporte", [this] { SelecMaterialSoporte(); });
    r.op("SliderValor", [this] { SliderValor(); });
    r.op("GuardaColor", [this] { GuardaColor(); });
}

// The three materials are not listed here; paint skips one that is null.
void CambioBombo::requiredReferences(Requirements& r) const {
    r.need("bomboMaya", bomboMaya);
    r.need("bomboTapa", bomboTapa);
    r.need("bomboPuerta", bomboPuerta);
    r.need("bomboSoporte", bomboSoporte);
    r.need("cuencoMaya", cuencoMaya);
    r.need("bomboRejaMaya", bomboRejaMaya);
    r.need("bomboRejaSoporte", bomboRejaSoporte);
    r.need("bomboRejaTapa", bomboRejaTapa);
    r.need("bomboRejaPuerta", bomboRejaPuerta);
    r.need("cuenco1", cuenco1);
    r.need("btnBombo", btnBombo);
    r.need("btnColor", btnColor);
    r.need("btnPadreSlider", btnPadreSlider);
    r.need("sliRed", sliRed);
    r.need("sliGreen", sliGreen);
    r.need("sliBlue", sliBlue);
    r.need("texBombo", texBombo);
    r.need("texSoporte", texSoporte);
}

}  // namespace tombola
