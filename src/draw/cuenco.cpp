/*
 * Follows a drawn ball from its landing in the bowl until the carrier takes it, keeping the count
 * and the stored draw up to date. The methods share moverOn: a landing counts only in Idle,
 * RetardoOnTrigger hands the ball to mover, and a tap or sendRestingBallToBoard works only in
 * AtCamera. Start must run before the first landing, since it resets that state and picks up the
 * count of a resumed draw.
 */
#include "draw/cuenco.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/numero_cantado.hpp"
#include "drum/bombo.hpp"
#include "drum/return_ball.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/bodies/collider.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "game/stored_draw.hpp"
#include "game/toque.hpp"

namespace tombola {

using namespace engine;

// One count per thread, shared by the Cuenco objects on it; Start sets it afresh.
thread_local int Cuenco::cuentaBolas = 0;

void Cuenco::Start() {
    SettingsStore& st = engine().store();
    bolasTablero = 0;
    disOn = 1;
    moverOn = CarrierPhase::Idle;
    automatic = 0;
    texNewGame->setActive(false);
    cuentaBolas = 0;
    texMarcador->content = "0";
    dobleCanto = true;
    repiteCanto = false;

    if (st.getInt(keys::SaveNumeroBolas) == code(BallSet::Balls90)) bolasTablero = 1;
    // A highest ball of 80 sets bolasTablero to 1, while 75 changes nothing here. SaveLetra has to
    // be cleared before createVoiceSets, which reads it to choose the column voices.
    if (st.getInt(keys::SaveBolaSelec) > 75) {
        // No column letters above 75 balls.
        bolasTablero = 1;
        st.setInt(keys::SaveLetra, 0);
    }
    createVoiceSets();

    // After a resume at 12 the next ball is the 13th, so OnCollisionEnter does not take it for a
    // first ball and the stored draw is kept.
    if (st.getInt(keys::SaveContinuar) == 1) {
        // Read within what a game can hold, so a damaged count cannot overflow.
        cuentaBolas = std::clamp(st.getInt(keys::ContinuaNumeroBolas), 0, 100);
        if (cuentaBolas >= 5) scrToque->offerCheck();
    }
    showCount();
}

void Cuenco::createVoiceSets() {
    SettingsStore& st = engine().store();
    const int lang = st.getInt(keys::SaveIdioma);
    const bool letters = st.getInt(keys::SaveNumeroBolas) == code(BallSet::Letters);
    const bool column = st.getInt(keys::SaveLetra) == 1;
    struct Row {
        const char* label;
        const ObjectTemplate* numbers;
        const ObjectTemplate* lettersGame;
        const ObjectTemplate* columnLetters;
    };
    // The rows stand in the order of the Language codes, since the stored code is the index. A new
    // language needs its row in that place and a wider bound below; a code out of range leaves
    // labels and voices untouched.
    const Row rows[] = {{"Repeat", audIngles, audInglesL, audLetraIn},
                        {"Repetir", audEspain, audEspainL, audLetraEs},
                        {"Repetir", audPortu, audPortuL, audLetraPo},
                        {"RÉPÉTER", audFran, audFranL, audLetraFr}};
    if (lang < 0 || lang > 3) return;
    const Row& row = rows[lang];
    texBtnCancel->content = row.label;
    texBtnRepiteFin->content = row.label;
    const ObjectTemplate* set = letters ? row.lettersGame : row.numbers;
    // A letters game gets its own set alone; the column letters are added only beside the number
    // voices.
    if (set) scene().instantiate(*set);
    if (!letters && column && row.columnLetters) scene().instantiate(*row.columnLetters);
}

void Cuenco::OnCollisionEnter(Object& other) {
    SettingsStore& st = engine().store();
    auto* rb = other.get<RigidBody>();
    if (scrBombo->ballInExit()) {
        if (scrToque->byHand()) st.setInt(keys::RetardoGira, 0);
        if (auto* s = object().get<SoundSource>()) s->play();
        if (auto* s = other.get<SoundSource>()) s->play();
        // Kept from before the drag is raised, so that a ball sent back to the drum can have its
        // old value again.
        const float dragBefore = rb ? rb->angularDrag() : 0.0f;
        if (rb) rb->setAngularDrag(5.0f);
        other.setTag("bolaToque");
        // A busy bowl counts nothing: a bouncing ball lands only once.
        if (moverOn != CarrierPhase::Idle) {
            // A second ball that slipped out with the first would be lost
            // for good (nothing takes a drawn ball back, and the game could
            // never end): it goes back into the drum, still in play.
            if (other.name() != nombreLuz && !(mover && other.isDescendantOf(*mover))) {
                // With ball 12 being called, another touch by 12 changes nothing, but a 7 arriving
                // now gets back its drum tag and drag and is returned uncounted. A ball already
                // hanging under mover is left alone too.
                other.setTag("bola");
                if (rb) rb->setAngularDrag(dragBefore);
                returnBallTo(other, bomboPosi.get());
            }
            return;
        }
        // Leaving Idle first makes the busy test above catch every further contact of this ball.
        moverOn = CarrierPhase::Landed;
        cuentaBolas += 1;
        showCount();
        // The object's name is the ball's number; a name that does not begin with a number gives
        // 0.
        const int n = std::atoi(other.name().c_str());
        if (numeroCantado) numeroCantado->Mostrar(n);
        const int count = cuentaBolas;
        const bool firstBall = count == 1;
        st.batch([&](SettingsStore::Batch& b) {
            // A new game's first ball replaces the stored draw, and only
            // then: until it falls, the last game can still be recovered.
            if (firstBall) {
                // The clearing comes first in the batch, so that it cannot wipe the new game's
                // values written after it.
                StoredDraw::clear(b);
                b.setInt(keys::ContinuaJuegoBolas, st.getInt(keys::SaveNumeroBolas));
                b.setInt(keys::ContinuaJuegoSelec, st.getInt(keys::SaveBolaSelec));
                b.setInt(keys::ContinuaJuegoSelecMin, st.getInt(keys::SaveBolaSelecMin));
                b.setInt(keys::ContinuaJuegoParImpar, st.getInt(keys::SaveParImpar));
                b.setInt(keys::ContinuaJuegoColor, st.getInt(keys::BolaColor));
                b.setInt(keys::ContinuaJuegoCuston, st.getInt(keys::BolaCuston));
            }
            // If 42 falls as the third ball, ContinuaUltima becomes 42, ContinuaNumero42 becomes 1
            // and ContinuaNumeroBolas 3.
            b.setInt(keys::SaveBtnContinua, 1);
            b.setInt(keys::ContinuaUltima, n);
            b.setInt(keys::ContinuaNumero(n), 1);
            b.setInt(keys::ContinuaNumeroBolas, count);
        });
        audIdiomas = scene().find("e" + other.name());
        // This name is how the busy test above tells a bounce of the current ball from a second
        // ball.
        nombreLuz = other.name();
        repiteCanto = true;
        dobleCanto = true;
        if (st.getInt(keys::SaveLetra) != 0)
            startSequence("CantaTexto", CantaTexto(&other));
        else
            CantaNumero(other);
        return;
    }
    // No ball is expected: whatever this is goes back into the drum.
    returnBallTo(other, bomboPosi.get());
}

// Hands a called ball to the carrier after a pause. The ball may be gone by then, so it is tested
// after the wait; the camera switches either way.
Task Cuenco::RetardoOnTrigger(Ref<Object> ball) {
    co_await wait(3.0);
    useBowlCamera(true);
    if (!ball || !mover) co_return;
    // A kinematic body is no longer moved by gravity or contacts, which would pull the ball away
    // from its carrier.
    if (auto* rb = ball->get<RigidBody>()) rb->setKinematic(true);
    if (auto* s = ball->get<SoundSource>()) {
        s->clip = audLanzar;
        s->play();
    }
    ball->setParent(mover.get());
    // Local values count from the parent, so they are zeroed after setParent to put the ball
    // exactly on mover.
    ball->setLocalPosition({0, 0, 0});
    ball->setLocalEuler({0, 0, 0});
    if (auto* a = mover->get<Animator>()) a->setBool("mover", true);
    // The target's name is "0" put before the ball's, so ball 7 looks for "07" and ball 12 for
    // "012". The phase changes last, once the ball and its target are in place.
    objetivo = scene().find("0" + ball->name());
    moverOn = CarrierPhase::ToFirstBend;
}

void Cuenco::TocarBola() {
    if (moverOn != CarrierPhase::AtCamera || !mover) return;
    // The ball is taken to be mover's first child, so nothing else should be placed before it
    // there.
    if (Object* ball = mover->child(0))
        if (auto* c = ball->get<Collider>()) c->setEnabled(false);
    if (auto* a = mover->get<Animator>()) a->setBool("mover", false);
    moverOn = CarrierPhase::TappedToBoard;
}

// True only for the tap that sends the ball off: the phase leaves AtCamera here, so a second tap
// gets false.
bool Cuenco::ballTapped(Object& ball) {
    if (moverOn != CarrierPhase::AtCamera) return false;
    if (auto* c = ball.get<Collider>()) c->setEnabled(false);
    moverOn = CarrierPhase::TappedToBoard;
    return true;
}

void Cuenco::setAutomatic(bool on) { automatic = on ? 1 : 0; }

void Cuenco::useBowlCamera(bool bowl) {
    camaraUno->setEnabled(bowl);
    camaraDos->setEnabled(!bowl);
}

void Cuenco::showCounter() {
    texMarcador->object().setActive(true);
    marcador->setActive(true);
}

// Competes with the taps for the same resting ball: whichever comes first moves the phase on, and
// the others then do nothing.
bool Cuenco::sendRestingBallToBoard() {
    if (moverOn != CarrierPhase::AtCamera) return false;
    moverOn = CarrierPhase::ToBoard;
    return true;
}

// References used without a null test belong in this list. mover and numeroCantado are not in it,
// so code that uses them has to test them first.
void Cuenco::requiredReferences(Requirements& r) const {
    r.need("scrBombo", scrBombo);
    r.need("scrToque", scrToque);
    r.need("camaraUno", camaraUno);
    r.need("camaraDos", camaraDos);
    r.need("texMarcador", texMarcador);
    r.need("marcador", marcador);
    r.need("texNewGame", texNewGame);
    r.need("texBtnCancel", texBtnCancel);
    r.need("texBtnRepiteFin", texBtnRepiteFin);
    r.need("desvio", desvio);
    r.need("desvio1", desvio1);
    r.need("desvio2", desvio2);
    r.need("bomboPosi", bomboPosi);
    r.need("tablePadre", tablePadre);
    r.need("luzMarcador", luzMarcador);
}

void Cuenco::describe(Reflection& r) {
    r.field("moverOn", moverOn);
    r.field("automatic", automatic);
    r.field("cuentaBolas", cuentaBolas);
    r.field("bolasTablero", bolasTablero);
    r.field("dobleCanto", dobleCanto);
    r.field("repiteCanto", repiteCanto);
    r.field("nombreLuz", nombreLuz);
    r.field("disOn", disOn);
    r.field("d", d);
    // Object references are shown by name, with an empty string when nothing is held.
    r.readOnly("objetivo", [this] { return Value(objetivo ? objetivo->name() : std::string()); });
    r.readOnly("audIdiomas",
               [this] { return Value(audIdiomas ? audIdiomas->name() : std::string()); });
    r.readOnly("luzMarcaUlt",
               [this] { return Value(luzMarcaUlt ? luzMarcaUlt->name() : std::string()); });
    r.op("TocarBola", [this] { TocarBola(); });
}

}  // namespace tombola
