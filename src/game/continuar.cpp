#include "game/continuar.hpp"

#include <algorithm>
#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/ultimas_diez_bolas.hpp"
#include "drum/bombo.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/image.hpp"
#include "game/toque.hpp"
#include "game/stored_draw.hpp"

namespace tombola {

using namespace engine;

void Continuar::Start() {
    SettingsStore& st = engine().store();
    bolasTablero = 0;
    bolas = st.getInt(keys::SaveNumeroBolas);
    if (bolas == 2 || st.getInt(keys::SaveBolaSelec) > 75) bolasTablero = 1;
    startSequence("Retardo", Retardo());
}

Task Continuar::Retardo() {
    co_await wait(1.0);
    if (engine().store().getInt(keys::SaveContinuar) == 1)
        rebuild();
    else
        erase();
}

void Continuar::rebuild() {
    SettingsStore& st = engine().store();
    bolasPadre = scene().findWithTag("bolasContinua");
    st.setInt(keys::SaveContinuar, 0);
    const bool custom = st.getInt(keys::BolaCuston) == 1;
    const bool wooden = st.getInt(keys::BolaColor) == 1;
    const bool letters = st.getInt(keys::SaveNumeroBolas) == 3;
    std::string set = custom ? "imgCustom" : (wooden ? "img90" : "img75");
    if (bolasTablero == 0 && letters) set += "L";
    for (int n = 0; n <= 100; ++n) {
        if (st.getInt(keys::ContinuaNumero(n)) != 1) continue;
        const std::string name = std::to_string(n);
        if (bolasPadre)
            if (Object* ball = bolasPadre->findChild(name)) scene().destroy(*ball);
        if (!luzTablero || !tableroObjetivo) continue;
        Object& light = scene().instantiate(*luzTablero);
        light.setPosition(tableroObjetivo->position());
        if (tablero) light.setRotation(tablero->rotation());
        light.setName(name);
        if (Object* cell = tableroObjetivo->findChild("0" + name)) light.setPosition(cell->position());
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
        if (UltimasDiezBolas* panel = UltimasDiezBolas::instancia.get()) panel->Recuperar(picture, n, tint);
    }
    keepRestingBall(set, custom);
}

void Continuar::keepRestingBall(const std::string& set, bool custom) {
    // The last ball reaches the panel only on its way to the board; one that
    // still rested before the camera when the game was closed is counted and
    // lit, and goes into the panel now, or the panel would lose it for good.
    SettingsStore& st = engine().store();
    UltimasDiezBolas* panel = UltimasDiezBolas::instancia.get();
    const int last = st.getInt(keys::ContinuaUltima);
    if (!panel || last < 1 || last > kMaxBall || st.getInt(keys::ContinuaNumero(last)) != 1) return;
    const int filled = std::min(st.getInt(keys::diezCount), kLastTenSlots);
    for (int k = 0; k < filled; ++k)
        if (st.getInt(keys::GuardaNumeDiez(k)) == last) return;
    panel->SacarBola(set + "/" + std::to_string(last), last, custom ? imgColor : colors::white);
}

void Continuar::erase() {
    engine().store().batch([](SettingsStore::Batch& b) { StoredDraw::clear(b); });
}

void Continuar::SacarMenuInicio() {
    if (scrToque) scrToque->Menu();
    if (scrBombo) scrBombo->TimeScaleBtnAnima();
}

void Continuar::describe(Reflection& r) {
    r.field("bolasTablero", bolasTablero);
    r.field("bolas", bolas);
    r.op("SacarMenuInicio", [this] { SacarMenuInicio(); });
}

}  // namespace tombola
