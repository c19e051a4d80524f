// The bowl's carrier: the ball's trip past the camera, its rest there, and
// its flight to the board where a light replaces it.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "draw/ultimas_diez_bolas.hpp"
#include "drum/bombo.hpp"
#include "drum/drum_speed.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/image.hpp"
#include "game/toque.hpp"

namespace tombola {

using namespace engine;

namespace {
// Degrees off squarely facing the camera that count as facing it.
constexpr float kFacingTolerance = 0.01f;
}  // namespace

float Cuenco::drumSpeed() const { return storedDrumSpeed(engine().store()); }

bool Cuenco::moveToward(Object& target, float speed) {
    Vec3 from = mover->position(), to = target.position();
    Vec3 delta = to - from;
    float dist = delta.length();
    float step = speed * static_cast<float>(engine().deltaTime());
    if (dist <= step) {
        mover->setPosition(to);
        return true;
    }
    mover->setPosition(from + delta * (step / dist));
    return false;
}

int ballsInPlay(const SettingsStore& st) {
    int inPlay = st.getInt(keys::SaveBolaSelec);
    if (st.getInt(keys::BolasRango) >= 1) inPlay = st.getInt(keys::BolasRango);
    if (st.getInt(keys::BolasParImpar) >= 1) inPlay = st.getInt(keys::BolasParImpar);
    return inPlay;
}

void Cuenco::Update() {
    Mover();
    showCount();
    // The counter sways without pause, at the same pace at every game speed;
    // a whole turn would show it edge-on, unreadable, twice a turn.
    constexpr float kSway = 30.0f;  // degrees either side of facing the camera
    marcadorFase_ = std::fmod(
        marcadorFase_ + 50.0f * static_cast<float>(engine().deltaTime()) / drumSpeed(), 360.0f);
    marcador->setLocalEuler({0, kSway * std::sin(marcadorFase_ * kDegToRad), 0});
}

bool Cuenco::drawInProgress() const {
    if (scrToque->spinUnderWay()) return true;
    const Bombo& b = *scrBombo;
    if (b.exitOpen() || b.turning()) return true;
    // Out of the drum and on its way down to the bowl.
    if (b.ballInExit() && nombreLuz != b.ultimaBola) return true;
    return moverOn != CarrierPhase::Idle && moverOn != CarrierPhase::AtCamera;
}

void Cuenco::showCount() {
    texMarcador->content = std::to_string(cuentaBolas);
    if (texMarcadorTotal) {
        // The balls in play are known once the set is culled, a moment in.
        std::string total = "/ " + std::to_string(ballsInPlay(engine().store()));
        if (texMarcadorTotal->content != total) texMarcadorTotal->content = std::move(total);
    }
}

// Turns the resting ball about the carrier's axis until one of its two
// number faces looks squarely at the bowl camera, then holds it there.
void Cuenco::faceCamera(float maxTurn) {
    if (!mover || !camaraUno) return;
    const Vec3 toCamera = camaraUno->object().position() - mover->position();
    if (toCamera.length() <= 0) return;
    const Vec3 local = mover->rotation().conjugate().rotate(toCamera);
    float angle = std::atan2(local.y, local.x) * kRadToDeg;  // the +x face
    if (angle > 90.0f) angle -= 180.0f;                      // or the -x face
    if (angle < -90.0f) angle += 180.0f;
    // Within a hundredth of a degree it is facing the camera: turning on by
    // the float rounding's last bits would move it back and forth for ever.
    if (std::fabs(angle) < kFacingTolerance) return;
    if (std::fabs(angle) > maxTurn) angle = std::copysign(maxTurn, angle);
    mover->rotateLocal({0, 0, 1}, angle);
}

void Cuenco::Mover() {
    const float turn = 50.0f * static_cast<float>(engine().deltaTime()) / drumSpeed();
    using enum CarrierPhase;
    if ((moverOn == ToCamera || moverOn == ToBoard) && mover) mover->rotateLocal({0, 0, 1}, turn);
    // At rest the ball stops turning with its number to the camera.
    if (moverOn == AtCamera) faceCamera(std::max(turn * 4.0f, 1.0f));
    switch (moverOn) {
        case ToFirstBend:
            if (!mover) return;
            if (Object* ball = mover->child(0))
                if (auto* s = ball->get<SoundSource>()) s->setVolume(0.3f);
            if (moveToward(*desvio, 100)) moverOn = ToSecondBend;
            break;
        case ToSecondBend:
            if (!mover) return;
            if (moveToward(*desvio1, 100)) {
                mover->setLocalEuler({270, 0, -90});
                startSequence("RetardoMoverOn3", RetardoMoverOn3());
                moverOn = ToCamera;
            }
            break;
        case ToCamera:
            if (!mover) return;
            mover->setLocalScale({6, 6, 6});
            if (moveToward(*desvio2, 100)) atRest();
            break;
        case ToBoard:
            if (!mover) {
                moverOn = Idle;
                return;
            }
            if (auto* a = mover->get<Animator>()) a->setBool("mover", false);
            boardTrip(false);
            break;
        case TappedToBoard:
            if (!mover) return;
            mover->setLocalScale({0, 0, 0});
            boardTrip(true);
            break;
        default:
            break;
    }
}

void Cuenco::boardTrip(bool tapped) {
    if (!objetivo) {
        // The cell is gone (tapped away earlier): land where it was.
        moverOn = CarrierPhase::Idle;
        return;
    }
    if (disOn == 1) {
        disOn = 0;
        d = distance(mover->position(), objetivo->position());
    }
    // d / (d + 1) seconds whatever the distance: a little under one second.
    if (moveToward(*objetivo, d + 1.0f)) arrive(tapped);
}

void Cuenco::atRest() {
    SettingsStore& st = engine().store();
    scrBombo->buttonsAtRest();
    if (st.getInt(keys::SaveAudio) == code(Sound::On)) {
        if (st.getInt(keys::SaveLetra) != 0) {
            if (Object* ball = mover->child(0)) startSequence("CantaTexto", CantaTexto(ball));
        } else if (st.getInt(keys::AudPor2) == code(CallTimes::Twice)) {
            playVoice(audIdiomas);
        }
    }
    scrToque->readyForNextSpin();
    moverOn = CarrierPhase::AtCamera;
    if (cuentaBolas >= ballsInPlay(st)) {
        scrToque->lockForGameEnd();
        texNewGame->setActive(true);
        startSequence("RetardoCuentaBolas", RetardoCuentaBolas());
    }
    if (automatic == 1 && !texNewGame->activeSelf())
        startSequence("RetardoAutomatic1", RetardoAutomatic1());
}

Task Cuenco::RetardoMoverOn3() {
    co_await wait(0.1);
    if (mover)
        if (Object* ball = mover->child(0))
            if (auto* s = ball->get<SoundSource>()) s->play();
}

Task Cuenco::RetardoAutomatic1() {
    double length = 0;
    if (audIdiomas)
        if (auto* s = audIdiomas->get<SoundSource>()) length = s->clipLength();
    co_await wait(length);
    scrBombo->ActivarBombo();
}

Task Cuenco::RetardoCuentaBolas() {
    co_await wait(3.0);
    sendRestingBallToBoard();
}

std::string Cuenco::pictureSet() const {
    const SettingsStore& st = engine().store();
    const bool custom = st.getInt(keys::BolaCuston) == 1;
    const bool wooden = st.getInt(keys::BolaColor) == code(BallLook::Wooden);
    const bool letters = st.getInt(keys::SaveNumeroBolas) == code(BallSet::Letters);
    std::string set = custom ? "imgCustom" : (wooden ? "img90" : "img75");
    if (bolasTablero == 0 && letters) set += "L";
    return set;
}

bool Cuenco::customPictures() const { return engine().store().getInt(keys::BolaCuston) == 1; }

void Cuenco::arrive(bool tapped) {
    moverOn = CarrierPhase::Idle;
    if (luzMarcaUlt)
        if (Object* ring = luzMarcaUlt->findChild("ImgCirculo")) scene().destroy(*ring);
    if (!objetivo) return;
    Object& light = scene().instantiate(*luzMarcador);
    light.setPosition(objetivo->position());
    const int n = std::atoi(nombreLuz.c_str());
    const std::string picture = pictureSet() + "/" + std::to_string(n);
    Color tint = colors::white;
    if (Object* num = light.findChild("ImgNumero"))
        if (auto* img = num->get<Image>()) {
            img->picture = picture;
            if (customPictures()) img->color = imgColor;
        }
    if (customPictures()) {
        if (Object* back = light.findChild("ImgFondo"))
            if (auto* img = back->get<Image>()) img->setEnabled(true);
        tint = imgColor;
    }
    if (UltimasDiezBolas* panel = UltimasDiezBolas::instancia.get())
        panel->SacarBola(picture, n, tint);
    light.setPosition(objetivo->position());
    light.setParent(tablePadre.get(), true);
    light.setLocalScale({1, 1, 1});
    light.setName(nombreLuz);
    luzMarcaUlt = &light;
    if (Object* ring = light.findChild("ImgCirculo")) ring->setActive(true);
    if (Object* ball = mover->child(0)) scene().destroy(*ball);
    mover->setLocalScale({1, 1, 1});
    mover->setLocalEuler({0, 0, 0});
    mover->setPosition(kCarrierHome);
    if (tapped) {
        if (auto* a = mover->get<Animator>()) a->setBool("mover", false);
        scene().destroy(*objetivo);
    }
    disOn = 1;
}

}  // namespace tombola
