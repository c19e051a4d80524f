/*
 * Drives a draw as a chain of timed sequences and trigger events. Start picks a ball set and leads
 * to RetardoStart, which brings up the buttons. Both Activar methods go through startTurning, and
 * PararBombo then opens the exit. From there OnTriggerEnter leads by RetardoOnTrigger to
 * AbrirReja, and OnTriggerExit leads to CerrarReja. Three flags tie the steps together:
 * bolaDentroOn means the exit takes balls, bolaDentro that one came in, bolaNoSale that it has not
 * left yet. startTurning clears them, so a new spin starts with no trace of the last ball.
 */
#include "drum/bombo.hpp"

#include <utility>
#include <vector>

#include "core/ball_mass.hpp"
#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/drum_speed.hpp"
#include "drum/par_impar.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/switches.hpp"
#include "game/toque.hpp"

namespace tombola {

using namespace engine;

namespace {

// An unset reference gives null too, so callers need a single test.
Object* firstChild(const Ref<Object>& o) { return o ? o->child(0) : nullptr; }

}  // namespace

ParImpar* Bombo::parImpar() const { return object().get<ParImpar>(); }

void Bombo::setExitTrigger(bool on) {
    if (Collider* c = exitTrigger()) c->setEnabled(on);
}

void Bombo::switchCameras(bool bowlCamera) { scrCuenco->useBowlCamera(bowlCamera); }

// The animator's flag is the record of turning: startTurning raises it and PararBombo lowers it.
// Without an animator the drum counts as still.
bool Bombo::turning() const { return aniBombo && aniBombo->getBool("bombo"); }

bool Bombo::stopsUp() const { return topes && topes->activeInHierarchy(); }

bool Bombo::buttonsShown() const {
    return aniBtnCanvas && aniBtnCanvas->getInteger("botones") >= 1;
}

void Bombo::buttonsAtRest() {
    if (!aniBtnCanvas) return;
    const int b = aniBtnCanvas->getInteger("botones");
    // A panel at 1, where RetardoStart puts it, stays at 1.
    if (b == 2 || b == 4) aniBtnCanvas->setInteger("botones", 3);
}

// The two colliders carry bolaOff during a spin and bola after it, so handlers that test for bola
// ignore them while the drum turns. They are looked up from the drum's parent; without a parent
// nothing is tagged.
void Bombo::tagInnerColliders(const char* tag) {
    Object* parent = object().parent();
    if (!parent) return;
    for (const char* name : {"collider", "collider1"})
        if (Object* o = parent->findChild(name)) o->setTag(tag);
}

void Bombo::shuffle() {
    if (!lasBolas) return;
    Rng& rng = engine().rng();
    float x = static_cast<float>(rng.rangeInt(0, 359));
    float y = static_cast<float>(rng.rangeInt(0, 359));
    float z = static_cast<float>(rng.rangeInt(0, 359));
    lasBolas->setLocalEuler({x, y, z});
    // A turn of a round heap keeps each ball at its depth in the heap, and a
    // few turns of the drum do not undo that: the middle ball of a small set
    // came out first far too often. The balls also trade places at random,
    // as balls poured into a drum in any order would lie.
    const auto& balls = lasBolas->children();
    // The places are copied before any ball moves; reading them while writing would give two balls
    // the same place.
    std::vector<Vec3> places;
    places.reserve(balls.size());
    for (const auto& b : balls) places.push_back(b->localPosition());
    // A Fisher-Yates shuffle from the back. With 3 places, i = 3 swaps place 2 with one of 0 to 2,
    // then i = 2 swaps place 1 with one of 0 to 1. An empty or one-ball set skips the loop.
    for (size_t i = places.size(); i > 1; --i)
        std::swap(places[i - 1],
                  places[static_cast<size_t>(rng.rangeInt(0, static_cast<int>(i) - 1))]);
    for (size_t i = 0; i < balls.size(); ++i) balls[i]->setLocalPosition(places[i]);
}

void Bombo::randomMasses() {
    if (!lasBolas) return;
    for (auto& ball : lasBolas->children())
        if (auto* rb = ball->get<RigidBody>()) rb->setMass(drawBallMass(engine().rng()));
}

void Bombo::Start() {
    bomboLimite->setEnabled(false);
    show(banderas, false);
    show(marcador, false);
    if (Object* inner = firstChild(tapaTobera)) inner->setActive(false);
    setExitTrigger(false);
    Object* drum = scene().find("bombo");
    // Looked up by name, which replaces any reference set beforehand. Null is allowed here, and
    // the uses of aniBombo test for it.
    aniBombo = drum ? drum->get<Animator>() : nullptr;
    bolas = engine().store().getInt(keys::SaveNumeroBolas);
    if (bolas != code(BallSet::Letters))
        IniciarNormal();
    else
        IniciarLetras();
}

void Bombo::showRow100(bool on) {
    // The cells of 91 to 100 stand on the extra board part and go with it.
    show(tablero100, on);
    // Cell names are a 0 followed by the plain number, so 91 is "091" and 100 is "0100", not
    // padded to a fixed width.
    for (int n = 91; n <= 100; ++n)
        if (Object* cell = tableroBolas->findChild("0" + std::to_string(n))) cell->setActive(on);
}

void Bombo::IniciarNormal() {
    SettingsStore& st = engine().store();
    showRow100(false);
    const int top = st.getInt(keys::SaveBolaSelec);
    const bool custom = st.getInt(keys::BolaCuston) == 1;
    // A stored maximum of 0 means that none was chosen; the other branch then takes it from the
    // kind of game.
    if (top != 0) {
        // A range typed on the keypad, or a menu game resumed or played
        // again (its stored maximum stands); the maximum picks the set. A
        // 75-ball menu game keeps the board cover it had when it began.
        show(tapaTablero, bolas == code(BallSet::Balls75));
        const ObjectTemplate* tpl = nullptr;
        // The custom set wins over any maximum. Otherwise 60 takes bolas75 with the coloured look
        // and bolas90 with another look, 80 takes bolas90 and 95 takes bolas100.
        if (custom)
            tpl = bolasCustom;
        else if (top <= 75)
            tpl = st.getInt(keys::BolaColor) != code(BallLook::Coloured) ? bolas90 : bolas75;
        else if (top <= 90)
            tpl = bolas90;
        else
            tpl = bolas100;
        if (tpl) lasBolas = &scene().instantiate(*tpl);
        if (tpl == bolasCustom) st.setInt(keys::SaveLetra, 0);
        if (top > 90) {
            showRow100(true);
            // The shift is added to the present position, so it must run once per scene: a second
            // pass would leave the buttons 80 to the right instead of 40.
            for (auto* b : {&btnAuto, &btnAudio, &btnCanta})
                if (*b) (*b)->setLocalPosition((*b)->localPosition() + Vec3{40, 0, 0});
        }
        shuffle();
    } else {
        // Stores the maximum that was missing, 90 or 75. Update compares the count of called balls
        // with it and Bola75_90 uncovers cells up to it, so it has to be written before either
        // reads it. Another value of bolas leaves the template null and creates no set.
        const ObjectTemplate* tpl = nullptr;
        if (bolas == code(BallSet::Balls90)) {
            tpl = custom ? bolasCustom : bolas90;
            if (custom) st.setInt(keys::SaveLetra, 0);
            st.setInt(keys::SaveBolaSelec, 90);
            show(tapaTablero, false);
        } else if (bolas == code(BallSet::Balls75)) {
            tpl = custom ? bolasCustom : bolas75;
            if (custom) st.setInt(keys::SaveLetra, 0);
            st.setInt(keys::SaveBolaSelec, 75);
            show(tapaTablero, true);
        }
        if (tpl) lasBolas = &scene().instantiate(*tpl);
        shuffle();
        randomMasses();
    }
    bomboActivo = 1;
    bolaDentroOn = bolaDentro = bolaNoSale = 0;
    // This sequence begins with a wait of 5.0, so the range and parity rules below are started
    // well before the lid opens.
    startSequence("RetardoStart", RetardoStart());
    const int minimum = st.getInt(keys::SaveBolaSelecMin);
    const int parity = st.getInt(keys::SaveParImpar);
    randomMasses();
    ParImpar* cull = parImpar();
    // By now the flags are set and the start sequence is under way, so a drum without a ParImpar
    // or a set still gets its buttons; only the culling is left out.
    if (!cull || !lasBolas) return;
    const std::string& setName = lasBolas->name();
    // Compares the name of the instance, not of the template, hence the "(Clone)" ending. Renaming
    // either template would silently skip the culling. With no minimum, a set under any other name
    // passes through whole.
    if (minimum <= 0 && (setName == "bolas75(Clone)" || setName == "bolas90(Clone)")) {
        // Started on the ParImpar component, so the sequence belongs to that component and not to
        // the drum.
        if (parity != code(Parity::All))
            cull->startSequence("DestruirParImpar",
                                cull->DestruirParImpar(static_cast<int>(lasBolas->childCount())));
        else
            cull->Bola75_90(setName);
    } else if (minimum >= 1) {
        if (parity == code(Parity::All))
            cull->TecladoRangosNormal();
        else
            cull->RangosParImpar();
    }
}

void Bombo::IniciarLetras() {
    SettingsStore& st = engine().store();
    show(tablero100L, true);
    const ObjectTemplate* tpl = nullptr;
    if (st.getInt(keys::BolaCuston) == 1)
        tpl = bolasCustomL;
    else if (st.getInt(keys::BolaColor) != code(BallLook::Coloured))
        tpl = bolas90L;
    else
        tpl = bolas75L;
    if (tpl) lasBolas = &scene().instantiate(*tpl);
    shuffle();
    // Starts at the full alphabet and loses one for each letter switched off: with three off,
    // kLetterCount - 3 is stored as the number of balls to call.
    int inPlay = kLetterCount;
    if (lasBolas) {
        const size_t cells = tableroBolas->childCount();
        // One index serves the board cell, the ball and the stored switch, so the children of the
        // board and of each letter set must stand in the same order. A letter switched off loses
        // its ball and keeps its cover.
        for (size_t i = 0; i < cells; ++i) {
            Object* ball = lasBolas->child(i);
            if (st.getInt(keys::EliminaLetra(static_cast<int>(i))) == 1) {
                if (ball) scene().destroy(*ball);
                --inPlay;
            } else {
                if (i <= 26 && ball)
                    if (auto* rb = ball->get<RigidBody>())
                        rb->setMass(drawBallMass(engine().rng()));
                if (Object* cover = tableroBolas->child(i)->child(0)) scene().destroy(*cover);
            }
        }
    }
    // Range and parity do not apply to letters. Both counts are set to 0 so that those of an
    // earlier number game do not carry over.
    st.batch([&](SettingsStore::Batch& b) {
        b.setInt(keys::SaveBolaSelec, inPlay);
        b.setInt(keys::BolasRango, 0);
        b.setInt(keys::BolasParImpar, 0);
    });
    bolaDentroOn = bolaDentro = bolaNoSale = 0;
    bomboActivo = 1;
    startSequence("RetardoStart", RetardoStart());
}

// The lid swings 20 steps of 6 degrees, 120 in all, over 0.4. With the waits of 5.0 and 1.2 the
// buttons come up after about 6.6, and that last step is what makes buttonsShown true.
Task Bombo::RetardoStart() {
    co_await wait(5.0);
    for (int i = 0; i < 20; ++i) {
        tapaBombo->rotateLocal({1, 0, 0}, 6.0f);
        co_await wait(0.02);
    }
    AnimacionCamara1();
    // The ramp is optional: it is tested here and not listed in requiredReferences.
    if (rampa) scene().destroy(*rampa);
    co_await wait(1.2);
    scrCuenco->showCounter();
    show(marcador, true);
    aniBtnCanvas->setInteger("botones", 1);
}

void Bombo::AnimacionCamara1() {
    if (auto* a = camara->get<Animator>()) a->setInteger("camaraMueve", 1);
}

void Bombo::Update() {
    // Once the last ball is called, both Activar methods refuse to turn the drum. The test is for
    // equality, so it relies on the count reaching the stored number exactly.
    if (Cuenco::ballsCalled() == engine().store().getInt(keys::SaveBolaSelec)) bomboActivo = 0;
}

// The part shared by hand and automatic spins. Clearing bolaDentroOn makes both trigger handlers
// ignore the balls that tumble past the exit during the spin. Callers check bomboActivo first,
// since nothing here does.
void Bombo::startTurning() {
    if (aniBombo) aniBombo->setBool("bombo", true);
    bomboLimite->setEnabled(true);
    tagInnerColliders("bolaOff");
    scrToque->spinUnderWay(true);
    show(tapaTobera, true);
    if (animaBombo)
        if (auto* s = animaBombo->get<SoundSource>()) s->play();
    bolaDentroOn = bolaDentro = bolaNoSale = 0;
}

// Used for a spin by hand and for the repeat after a failed draw. The speed is read from the store
// each time, so a change made between spins takes effect with the next one.
void Bombo::ActivarBombo() {
    SettingsStore& st = engine().store();
    show(banderas, false);
    engine().setTimeScale(storedDrumSpeed(st));
    TimeScaleBtnAnimaOcultar();
    // The flags, the time scale and the speed button are dealt with even when the game is over;
    // only the spin itself is held back.
    if (bomboActivo != 1) return;
    show(topes, true);
    if (engine().audio())
        engine().audio()->setMasterVolume(st.getInt(keys::SaveAudio) != code(Sound::On)
                                              ? 0.0f
                                              : st.getFloat(keys::SaveVolumenFx));
    startTurning();
    startSequence("RetardoActivarBombo", RetardoActivarBombo());
}

// Differs from ActivarBombo in more than the button state: it leaves the time scale and the flags
// as they are, and with sound off it does not touch the master volume. The inner cover is not
// switched on either.
void Bombo::ActivarBomboAuto() {
    if (bomboActivo != 1) return;
    SettingsStore& st = engine().store();
    show(topes, true);
    if (st.getInt(keys::SaveAudio) == code(Sound::On) && engine().audio())
        engine().audio()->setMasterVolume(st.getFloat(keys::SaveVolumenFx));
    aniBtnCanvas->setInteger("botones", 4);
    startTurning();
}

Task Bombo::RetardoActivarBombo() {
    co_await wait(1.0);
    if (Object* inner = firstChild(tapaTobera)) inner->setActive(true);
}

// Undoes startTurning and then opens the exit. OnTriggerEnter needs both the trigger enabled and
// bolaDentroOn at 1, so the two go together.
void Bombo::PararBombo() {
    if (aniBombo) aniBombo->setBool("bombo", false);
    bomboLimite->setEnabled(false);
    tagInnerColliders("bola");
    if (animaBombo)
        if (auto* s = animaBombo->get<SoundSource>()) s->stop();
    setExitTrigger(true);
    bolaDentroOn = 1;
    show(topes, false);
    startSequence("RetardoPararBombo", RetardoPararBombo());
}

// From stop to check takes 6.0, or 8.0 when a resting ball has to be sent off first. The chute
// itself is open for the last 5.0, which is the time a ball has to roll in.
Task Bombo::RetardoPararBombo() {
    // The ball still resting in front of the camera goes to the board first.
    if (scrCuenco->sendRestingBallToBoard()) co_await wait(2.0);
    switchCameras(false);
    co_await wait(1.0);
    show(tapaTobera, false);
    if (Object* inner = firstChild(tapaTobera)) inner->setActive(false);
    co_await wait(5.0);
    ComprobarBolaDentro();
}

// With bolaDentro at 1 the sequence begun by OnTriggerEnter has taken over, and a new spin here
// would cut into it.
void Bombo::ComprobarBolaDentro() {
    if (bolaDentro == 1) return;
    // No ball came out: turn again for the full number of turns.
    setExitTrigger(false);
    switchCameras(true);
    ActivarBombo();
}

void Bombo::OnTriggerEnter(Object& other) {
    if (bolaDentroOn != 1 || other.tag() != "bola") return;
    // These two answer different questions later: bolaDentro stops ComprobarBolaDentro from
    // turning again, while bolaNoSale stays 1 until the ball leaves, which AbrirReja checks.
    bolaDentro = 1;
    bolaNoSale = 1;
    ultimaBola = other.name();
    if (auto* s = other.get<SoundSource>()) s->play();
    if (auto* s = object().get<SoundSource>()) s->play();
    if (!scrCuenco->hasCarrier()) switchCameras(false);
    // The chute closes behind the ball so no second ball follows.
    show(tapaTobera, true);
    startSequence("RetardoOnTrigger", RetardoOnTrigger());
}

Task Bombo::RetardoOnTrigger() {
    co_await wait(2.0);
    startSequence("AbrirReja", AbrirReja());
}

// Opens the gate by 20 steps of 4.5 degrees, 90 in all, then gives the ball 4.0 to leave. Each
// step adds to the current angle, so every opening must be matched by exactly one CerrarReja or
// the gate ends up 90 degrees off.
Task Bombo::AbrirReja() {
    for (int i = 0; i < 20; ++i) {
        const Vec3 r = rejaBombo->localEuler();
        rejaBombo->setLocalEuler({r.x, r.y, r.z + 4.5f});
        co_await wait(0.01);
    }
    co_await wait(4.0);
    if (bolaNoSale == 1) {
        // The ball is stuck at the gate: close it and turn again.
        startSequence("CerrarReja", CerrarReja());
        // Closing takes about 0.2, so the gate is shut well before the drum turns again.
        co_await wait(2.0);
        ActivarBombo();
        setExitTrigger(false);
    }
}

void Bombo::OnTriggerExit(Object& other) {
    if (bolaDentroOn != 1 || other.tag() != "bola") return;
    scrToque->spinUnderWay(false);
    // With the trigger off, a second ball behind this one sets off neither handler.
    setExitTrigger(false);
    bolaNoSale = 0;
    startSequence("CerrarReja", CerrarReja());
    // The count is taken as the ball leaves the exit, so the sequence can tell later whether the
    // bowl has received it.
    startSequence("RetardoBolaPerdida", RetardoBolaPerdida(Cuenco::ballsCalled()));
}

Task Bombo::RetardoBolaPerdida(int counted) {
    // A ball bounced up out of the exit instead of rolling out through the
    // gate: it counts as having left, but the bowl never receives it. By hand
    // the spin button starts the drum again; in automatic play only the bowl
    // asks for the next spin, so the drum would stand still for good.
    co_await wait(10.0);
    // If 12 were counted and it is still 12, the ball was lost; at 13 it arrived and nothing is
    // done. The other tests make sure that no spin is under way, the exit is closed and the game
    // still runs.
    if (Cuenco::ballsCalled() == counted && !turning() && bolaDentroOn == 0 && bomboActivo == 1 &&
        scrCuenco->automaticPlay())
        ActivarBombo();
}

Task Bombo::CerrarReja() {
    // Cleared before the gate moves, so a ball that leaves late is ignored by OnTriggerExit and
    // does not start a second closing.
    bolaDentroOn = 0;
    for (int i = 0; i < 20; ++i) {
        const Vec3 r = rejaBombo->localEuler();
        rejaBombo->setLocalEuler({r.x, r.y, r.z - 4.5f});
        co_await wait(0.01);
    }
}

void Bombo::TimeScaleOnOff() {
    SettingsStore& st = engine().store();
    // Any value but 0 goes back to 0, which keeps the index into the two pictures within range.
    // Only the picture and the stored setting change here, not the engine's time scale.
    timeSpeed = timeSpeed == 0 ? 1 : 0;
    if (auto* img = btnTimeScale->object().get<Image>())
        img->picture = imhTimeSpeed[static_cast<size_t>(timeSpeed)];
    if (auto* s = btnTimeScale->object().get<SoundSource>()) s->play();
    st.setInt(keys::SaveSpeedTovera, timeSpeed);
}

void Bombo::TimeScaleBtnAnima() {
    // The button cannot be opened during a spin, and ActivarBombo folds it away as a spin begins.
    if (turning()) return;
    btnTimeScale->setBool("btnTime", !btnTimeScale->getBool("btnTime"));
}

void Bombo::TimeScaleBtnAnimaOcultar() {
    if (btnTimeScale->getBool("btnTime")) btnTimeScale->setBool("btnTime", false);
}

// aniBombo, rampa and lasBolas are left out because they may be null: Start looks up the first,
// RetardoStart destroys the second, and the third is filled when the game begins.
void Bombo::requiredReferences(Requirements& r) const {
    r.need("scrToque", scrToque);
    r.need("scrCuenco", scrCuenco);
    r.need("animaBombo", animaBombo);
    r.need("aniBtnCanvas", aniBtnCanvas);
    r.need("btnTimeScale", btnTimeScale);
    r.need("tapaBombo", tapaBombo);
    r.need("topes", topes);
    r.need("rejaBombo", rejaBombo);
    r.need("tapaTobera", tapaTobera);
    r.need("tableroBolas", tableroBolas);
    r.need("tablero100", tablero100);
    r.need("tablero100L", tablero100L);
    r.need("tapaTablero", tapaTablero);
    r.need("marcador", marcador);
    r.need("camara", camara);
    r.need("bomboLimite", bomboLimite);
    r.need("banderas", banderas);
    r.need("btnAuto", btnAuto);
    r.need("btnAudio", btnAudio);
    r.need("btnCanta", btnCanta);
    r.need("bolas75", bolas75);
    r.need("bolas90", bolas90);
    r.need("bolas100", bolas100);
    r.need("bolasCustom", bolasCustom);
    r.need("bolas75L", bolas75L);
    r.need("bolas90L", bolas90L);
    r.need("bolasCustomL", bolasCustomL);
}

void Bombo::describe(Reflection& r) {
    r.field("bolaDentroOn", bolaDentroOn);
    r.field("bolaDentro", bolaDentro);
    r.field("bolaNoSale", bolaNoSale);
    r.field("bolas", bolas);
    r.field("bomboActivo", bomboActivo);
    r.field("timeSpeed", timeSpeed);
    r.field("ultimaBola", ultimaBola);
    // Shown by name and read-only; an empty string means that the drum has not been filled. The
    // lambdas hold this, so they may run only while the component lives.
    r.readOnly("lasBolas", [this] { return Value(lasBolas ? lasBolas->name() : std::string()); });
    r.op("ActivarBombo", [this] { ActivarBombo(); });
    r.op("ActivarBomboAuto", [this] { ActivarBomboAuto(); });
    r.op("PararBombo", [this] { PararBombo(); });
    r.op("TimeScaleOnOff", [this] { TimeScaleOnOff(); });
    r.op("TimeScaleBtnAnima", [this] { TimeScaleBtnAnima(); });
    r.op("TimeScaleBtnAnimaOcultar", [this] { TimeScaleBtnAnimaOcultar(); });
    r.op("AnimacionCamara0", [this] { AnimacionCamara0(); });
    r.op("AnimacionCamara1", [this] { AnimacionCamara1(); });
    r.op("AnimacionCamara3", [this] { AnimacionCamara3(); });
}

}  // namespace tombola
