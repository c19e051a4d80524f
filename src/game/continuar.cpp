/*
 * Puts a stored game back on the screen once the scene has started. Start works out the kind of
 * board, then Retardo waits and calls rebuild only when SaveContinuar is 1. For each ball marked
 * as drawn, rebuild takes the ball out of bolasPadre, places a light on the board and hands the
 * picture to the last-ten panel. The last ball is dealt with after the loop, once its light
 * exists.
 */
#include "game/continuar.hpp"

#include <algorithm>
#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "draw/ultimas_diez_bolas.hpp"
#include "drum/bombo.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/image.hpp"
#include "game/toque.hpp"

namespace tombola {

using namespace engine;

void Continuar::Start() {
    SettingsStore& st = engine().store();
    bolasTablero = 0;
    bolas = st.getInt(keys::SaveNumeroBolas);
    // Board 1 serves the 90-ball set or a SaveBolaSelec above 75; 75 itself stays on board 0,
    // where rebuild may pick the letter pictures.
    if (bolas == code(BallSet::Balls90) || st.getInt(keys::SaveBolaSelec) > 75) bolasTablero = 1;
    startSequence("Retardo", Retardo());
}

Task Continuar::Retardo() {
    co_await wait(1.0);
    // A new game leaves the stored draw alone: its first ball replaces it,
    // so leaving before that loses nothing.
    if (engine().store().getInt(keys::SaveContinuar) == 1) rebuild();
}

void Continuar::rebuild() {
    SettingsStore& st = engine().store();
    bolasPadre = scene().findWithTag("bolasContinua");
    // Cleared at once, so the next start of the scene does not rebuild again unless the flag is
    // set anew.
    st.setInt(keys::SaveContinuar, 0);
    const bool custom = st.getInt(keys::BolaCuston) == 1;
    const bool wooden = st.getInt(keys::BolaColor) == code(BallLook::Wooden);
    const bool letters = st.getInt(keys::SaveNumeroBolas) == code(BallSet::Letters);
    // Ball 12 becomes "img75/12", "img90/12" with wooden balls or "imgCustom/12"; custom wins over
    // wooden. The letter set on board 0 adds an L, as in "img75L/12".
    std::string set = custom ? "imgCustom" : (wooden ? "img90" : "img75");
    if (bolasTablero == 0 && letters) set += "L";
    const int last = st.getInt(keys::ContinuaUltima);
    Object* lastLight = nullptr;
    Color lastTint = colors::white;
    // Numbers run in rising order, not in the order drawn, so the last ball has to be recognised
    // by ContinuaUltima.
    for (int n = 0; n <= 100; ++n) {
        if (st.getInt(keys::ContinuaNumero(n)) != 1) continue;
        const std::string name = std::to_string(n);
        if (bolasPadre)
            if (Object* ball = bolasPadre->findChild(name)) scene().destroy(*ball);
        Object& light = scene().instantiate(*luzTablero);
        light.setPosition(tableroObjetivo->position());
        light.setRotation(tablero->rotation());
        light.setName(name);
        // A cell's name has a zero before the number whatever its length: 7 is "07" and 12 is
        // "012". Without such a cell the light stays at the position of tableroObjetivo.
        if (Object* cell = tableroObjetivo->findChild("0" + name))
            light.setPosition(cell->position());
        light.setParent(tablero.get(), true);
        light.setLocalScale({1, 1, 1});
        if (Object* ring = light.findChild("ImgCirculo")) ring->setActive(false);
        const std::string picture = set + "/" + name;
        Color tint = colors::white;
        if (Object* num = light.findChild("ImgNumero"))
            if (auto* img = num->get<Image>()) {
                img->picture = picture;
                if (custom) img->color = imgColor;
            }
        if (custom) {
            if (Object* back = light.findChild("ImgFondo"))
                if (auto* img = back->get<Image>()) img->setEnabled(true);
            tint = imgColor;
        }
        if (UltimasDiezBolas* panel = UltimasDiezBolas::instancia.get())
            panel->Recuperar(picture, n, tint);
        if (n == last) {
            lastLight = &light;
            lastTint = tint;
        }
    }
    if (!lastLight) return;
    // The last ball drawn keeps its ring, so the caller sees which it was.
    if (Object* ring = lastLight->findChild("ImgCirculo")) ring->setActive(true);
    if (scrBombo->scrCuenco) scrBombo->scrCuenco->setNewestLight(*lastLight);
    // A ball that was still before the camera when the game was left was
    // called and stored, but had not reached the panel yet: it goes in now,
    // as it would have on reaching the board.
    bool inPanel = false;
    // The loop is also held to kLastTenSlots, so a larger stored count reads no further slots.
    const int filled = st.getInt(keys::diezCount);
    for (int k = 0; k < filled && k < kLastTenSlots; ++k)
        if (st.getInt(keys::GuardaNumeDiez(k)) == last) inPanel = true;
    if (!inPanel)
        if (UltimasDiezBolas* panel = UltimasDiezBolas::instancia.get())
            panel->SacarBola(set + "/" + std::to_string(last), last, lastTint);
}

void Continuar::SacarMenuInicio() {
    scrToque->Menu();
    scrBombo->TimeScaleBtnAnima();
}

void Continuar::requiredReferences(Requirements& r) const {
    r.need("scrBombo", scrBombo);
    r.need("scrToque", scrToque);
    r.need("tableroObjetivo", tableroObjetivo);
    r.need("tablero", tablero);
    r.need("luzTablero", luzTablero);
}

void Continuar::describe(Reflection& r) {
    r.field("bolasTablero", bolasTablero);
    r.field("bolas", bolas);
    r.op("SacarMenuInicio", [this] { SacarMenuInicio(); });
}

}  // namespace tombola
