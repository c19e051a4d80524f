#include "drum/bombo.hpp"

#include <utility>
#include <vector>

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
#include "game/toque.hpp"

namespace tombola {

using namespace engine;

namespace {

void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

Object* firstChild(const Ref<Object>& o) { return o ? o->child(0) : nullptr; }

}  // namespace

ParImpar* Bombo::parImpar() const { return object().get<ParImpar>(); }

void Bombo::setExitTrigger(bool on) {
    if (Collider* c = exitTrigger()) c->setEnabled(on);
}

void Bombo::switchCameras(bool bowlCamera) {
    if (!scrCuenco) return;
    if (scrCuenco->camaraUno) scrCuenco->camaraUno->setEnabled(bowlCamera);
    if (scrCuenco->camaraDos) scrCuenco->camaraDos->setEnabled(!bowlCamera);
}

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
    std::vector<Vec3> places;
    places.reserve(balls.size());
    for (const auto& b : balls) places.push_back(b->localPosition());
    for (size_t i = places.size(); i > 1; --i)
        std::swap(places[i - 1], places[static_cast<size_t>(rng.rangeInt(0, static_cast<int>(i) - 1))]);
    for (size_t i = 0; i < balls.size(); ++i) balls[i]->setLocalPosition(places[i]);
}

void Bombo::randomMasses() {
    if (!lasBolas) return;
    for (auto& ball : lasBolas->children())
        if (auto* rb = ball->get<RigidBody>()) rb->setMass(engine().rng().rangeFloat(40.0f, 50.0f));
}

void Bombo::Start() {
    if (bomboLimite) bomboLimite->setEnabled(false);
    show(banderas, false);
    show(marcador, false);
    if (Object* inner = firstChild(tapaTobera)) inner->setActive(false);
    setExitTrigger(false);
    Object* drum = scene().find("bombo");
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
    if (!tableroBolas) return;
    for (int n = 91; n <= 100; ++n)
        if (Object* cell = tableroBolas->findChild("0" + std::to_string(n))) cell->setActive(on);
}

void Bombo::IniciarNormal() {
    SettingsStore& st = engine().store();
    showRow100(false);
    const int top = st.getInt(keys::SaveBolaSelec);
    const bool custom = st.getInt(keys::BolaCuston) == 1;
    if (top != 0) {
        // A range typed on the keypad, or a menu game resumed or played
        // again (its stored maximum stands); the maximum picks the set. A
        // 75-ball menu game keeps the board cover it had when it began.
        show(tapaTablero, bolas == code(BallSet::Balls75));
        const ObjectTemplate* tpl = nullptr;
        if (custom)
            tpl = bolasCustom;
        else if (top <= 75)
            tpl = st.getInt(keys::BolaColor) != 0 ? bolas90 : bolas75;
        else if (top <= 90)
            tpl = bolas90;
        else
            tpl = bolas100;
        if (tpl) lasBolas = &scene().instantiate(*tpl);
        if (tpl == bolasCustom) st.setInt(keys::SaveLetra, 0);
        if (top > 90) {
            showRow100(true);
            for (auto* b : {&btnAuto, &btnAudio, &btnCanta})
                if (*b) (*b)->setLocalPosition((*b)->localPosition() + Vec3{40, 0, 0});
        }
        shuffle();
    } else {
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
    startSequence("RetardoStart", RetardoStart());
    const int minimum = st.getInt(keys::SaveBolaSelecMin);
    const int parity = st.getInt(keys::SaveParImpar);
    randomMasses();
    ParImpar* cull = parImpar();
    if (!cull || !lasBolas) return;
    const std::string& setName = lasBolas->name();
    if (minimum <= 0 && (setName == "bolas75(Clone)" || setName == "bolas90(Clone)")) {
        if (parity != 0)
            cull->startSequence("DestruirParImpar", cull->DestruirParImpar(static_cast<int>(lasBolas->childCount())));
        else
            cull->Bola75_90(setName);
    } else if (minimum >= 1) {
        if (parity == 0)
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
    else if (st.getInt(keys::BolaColor) != 0)
        tpl = bolas90L;
    else
        tpl = bolas75L;
    if (tpl) lasBolas = &scene().instantiate(*tpl);
    shuffle();
    int inPlay = kLetterCount;
    if (tableroBolas && lasBolas) {
        const size_t cells = tableroBolas->childCount();
        for (size_t i = 0; i < cells; ++i) {
            Object* ball = lasBolas->child(i);
            if (st.getInt(keys::EliminaLetra(static_cast<int>(i))) == 1) {
                if (ball) scene().destroy(*ball);
                --inPlay;
            } else {
                if (i <= 26 && ball)
                    if (auto* rb = ball->get<RigidBody>()) rb->setMass(engine().rng().rangeFloat(40.0f, 50.0f));
                if (Object* cover = tableroBolas->child(i)->child(0)) scene().destroy(*cover);
            }
        }
    }
    st.batch([&](SettingsStore::Batch& b) {
        b.setInt(keys::SaveBolaSelec, inPlay);
        b.setInt(keys::BolasRango, 0);
        b.setInt(keys::BolasParImpar, 0);
    });
    bolaDentroOn = bolaDentro = bolaNoSale = 0;
    bomboActivo = 1;
    startSequence("RetardoStart", RetardoStart());
}

Task Bombo::RetardoStart() {
    co_await wait(5.0);
    for (int i = 0; i < 20; ++i) {
        if (tapaBombo) tapaBombo->rotateLocal({1, 0, 0}, 6.0f);
        co_await wait(0.02);
    }
    AnimacionCamara1();
    if (rampa) scene().destroy(*rampa);
    co_await wait(1.2);
    if (scrCuenco) {
        if (scrCuenco->texMarcador) scrCuenco->texMarcador->object().setActive(true);
        if (scrCuenco->marcador) scrCuenco->marcador->setActive(true);
    }
    show(marcador, true);
    if (aniBtnCanvas) aniBtnCanvas->setInteger("botones", 1);
}

void Bombo::AnimacionCamara1() {
    if (camara)
        if (auto* a = camara->get<Animator>()) a->setInteger("camaraMueve", 1);
}

void Bombo::Update() {
    if (Cuenco::cuentaBolas == engine().store().getInt(keys::SaveBolaSelec)) bomboActivo = 0;
}

void Bombo::startTurning() {
    if (aniBombo) aniBombo->setBool("bombo", true);
    if (bomboLimite) bomboLimite->setEnabled(true);
    tagInnerColliders("bolaOff");
    if (scrToque) scrToque->btnOn = 1;
    show(tapaTobera, true);
    if (animaBombo)
        if (auto* s = animaBombo->get<SoundSource>()) s->play();
    bolaDentroOn = bolaDentro = bolaNoSale = 0;
}

void Bombo::ActivarBombo() {
    SettingsStore& st = engine().store();
    show(banderas, false);
    engine().setTimeScale(storedDrumSpeed(st));
    TimeScaleBtnAnimaOcultar();
    if (bomboActivo != 1) return;
    show(topes, true);
    if (engine().audio())
        engine().audio()->setMasterVolume(st.getInt(keys::SaveAudio) != 0 ? 0.0f : st.getFloat(keys::SaveVolumenFx));
    startTurning();
    startSequence("RetardoActivarBombo", RetardoActivarBombo());
}

void Bombo::ActivarBomboAuto() {
    if (bomboActivo != 1) return;
    SettingsStore& st = engine().store();
    show(topes, true);
    if (st.getInt(keys::SaveAudio) == 0 && engine().audio())
        engine().audio()->setMasterVolume(st.getFloat(keys::SaveVolumenFx));
    if (aniBtnCanvas) aniBtnCanvas->setInteger("botones", 4);
    startTurning();
}

Task Bombo::RetardoActivarBombo() {
    co_await wait(1.0);
    if (Object* inner = firstChild(tapaTobera)) inner->setActive(true);
}

void Bombo::PararBombo() {
    if (aniBombo) aniBombo->setBool("bombo", false);
    if (bomboLimite) bomboLimite->setEnabled(false);
    tagInnerColliders("bola");
    if (animaBombo)
        if (auto* s = animaBombo->get<SoundSource>()) s->stop();
    setExitTrigger(true);
    bolaDentroOn = 1;
    show(topes, false);
    startSequence("RetardoPararBombo", RetardoPararBombo());
}

Task Bombo::RetardoPararBombo() {
    if (scrCuenco && scrCuenco->moverOn == 5) {
        // The ball still resting in front of the camera goes to the board first.
        scrCuenco->moverOn = 4;
        co_await wait(2.0);
    }
    switchCameras(false);
    co_await wait(1.0);
    show(tapaTobera, false);
    if (Object* inner = firstChild(tapaTobera)) inner->setActive(false);
    co_await wait(5.0);
    ComprobarBolaDentro();
}

void Bombo::ComprobarBolaDentro() {
    if (bolaDentro == 1) return;
    // No ball came out: turn again for the full number of turns.
    setExitTrigger(false);
    switchCameras(true);
    ActivarBombo();
}

void Bombo::OnTriggerEnter(Object& other) {
    if (bolaDentroOn != 1 || other.tag() != "bola") return;
    bolaDentro = 1;
    bolaNoSale = 1;
    ultimaBola = other.name();
    if (auto* s = other.get<SoundSource>()) s->play();
    if (auto* s = object().get<SoundSource>()) s->play();
    if (scrCuenco && !scrCuenco->mover) switchCameras(false);
    // The chute closes behind the ball so no second ball follows.
    show(tapaTobera, true);
    startSequence("RetardoOnTrigger", RetardoOnTrigger());
}

Task Bombo::RetardoOnTrigger() {
    co_await wait(2.0);
    startSequence("AbrirReja", AbrirReja());
}

Task Bombo::AbrirReja() {
    for (int i = 0; i < 20; ++i) {
        if (rejaBombo) {
            Vec3 r = rejaBombo->localEuler();
            rejaBombo->setLocalEuler({r.x, r.y, r.z + 4.5f});
        }
        co_await wait(0.01);
    }
    co_await wait(4.0);
    if (bolaNoSale == 1) {
        // The ball is stuck at the gate: close it and turn again.
        startSequence("CerrarReja", CerrarReja());
        co_await wait(2.0);
        ActivarBombo();
        setExitTrigger(false);
    }
}

void Bombo::OnTriggerExit(Object& other) {
    if (bolaDentroOn != 1 || other.tag() != "bola") return;
    if (scrToque) scrToque->btnOn = 0;
    setExitTrigger(false);
    bolaNoSale = 0;
    startSequence("CerrarReja", CerrarReja());
    startSequence("RetardoBolaPerdida", RetardoBolaPerdida(Cuenco::cuentaBolas));
}

Task Bombo::RetardoBolaPerdida(int counted) {
    // A ball bounced up out of the exit instead of rolling out through the
    // gate: it counts as having left, but the bowl never receives it. By hand
    // the spin button starts the drum again; in automatic play only the bowl
    // asks for the next spin, so the drum would stand still for good.
    co_await wait(10.0);
    const bool atRest = !(aniBombo && aniBombo->getBool("bombo"));
    if (Cuenco::cuentaBolas == counted && atRest && bolaDentroOn == 0 && bomboActivo == 1 && scrCuenco &&
        scrCuenco->automatic == 1)
        ActivarBombo();
}

Task Bombo::CerrarReja() {
    bolaDentroOn = 0;
    for (int i = 0; i < 20; ++i) {
        if (rejaBombo) {
            Vec3 r = rejaBombo->localEuler();
            rejaBombo->setLocalEuler({r.x, r.y, r.z - 4.5f});
        }
        co_await wait(0.01);
    }
}

void Bombo::TimeScaleOnOff() {
    SettingsStore& st = engine().store();
    timeSpeed = timeSpeed == 0 ? 1 : 0;
    if (btnTimeScale) {
        if (auto* img = btnTimeScale->object().get<Image>()) img->picture = imhTimeSpeed[static_cast<size_t>(timeSpeed)];
        if (auto* s = btnTimeScale->object().get<SoundSource>()) s->play();
    }
    st.setInt(keys::SaveSpeedTovera, timeSpeed);
}

void Bombo::TimeScaleBtnAnima() {
    if (aniBombo && aniBombo->getBool("bombo")) return;
    if (btnTimeScale) btnTimeScale->setBool("btnTime", !btnTimeScale->getBool("btnTime"));
}

void Bombo::TimeScaleBtnAnimaOcultar() {
    if (btnTimeScale && btnTimeScale->getBool("btnTime")) btnTimeScale->setBool("btnTime", false);
}

void Bombo::describe(Reflection& r) {
    r.field("bolaDentroOn", bolaDentroOn);
    r.field("bolaDentro", bolaDentro);
    r.field("bolaNoSale", bolaNoSale);
    r.field("bolas", bolas);
    r.field("bomboActivo", bomboActivo);
    r.field("timeSpeed", timeSpeed);
    r.field("ultimaBola", ultimaBola);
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
