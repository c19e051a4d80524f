/*
 * Turns presses on the game's buttons into calls to the drum and the bowl, and decides which
 * buttons show, their colours and whether they take presses. Two flags steer it: automaticOn tells
 * automatic play from play by hand, and btnOn marks a spin under way. A spin by hand starts in
 * BotonGirar, NumeroDeVueltas counts its turns down and stops the drum, and readyForNextSpin frees
 * the button again. Sound, the number of calls and the state of a repeat are kept in the settings
 * store, and the methods read them there on each press.
 */
#include "game/toque.hpp"

#include <algorithm>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/switches.hpp"
#include "game/stored_draw.hpp"

namespace tombola {

using namespace engine;

namespace {

// "Called once" has its own colour: green is the sound button's "on".
constexpr Color kOnceColour{0.9f, 0.55f, 0.1f, 1};

// The sound button shows its state by its picture as well as its colour.
void soundFace(const Ref<Object>& o, bool on) {
    tint(o, on ? colors::green : colors::red);
    if (o)
        if (auto* img = o->get<Image>()) img->picture = on ? "ui/btnAudio" : "ui/btnAudioOff";
}

}  // namespace

void Toque::playClick() {
    if (auto* s = object().get<SoundSource>()) s->play();
}

void Toque::setMasterVolume(float v) {
    if (engine().audio()) engine().audio()->setMasterVolume(v);
}

void Toque::hideMenuButtons(bool manualToo) {
    show(btnAtras1, false);
    if (manualToo) show(btnManual, false);
    show(btnAuto1, false);
    show(btnAuto2, false);
    show(btnAudio, false);
    show(btnCanta, false);
    show(btnSala, false);
}

void Toque::Start() {
    SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveAudio) != code(Sound::On)) {
        soundFace(btnAud, false);
    } else {
        soundFace(btnAud, true);
        setMasterVolume(st.getFloat(keys::SaveVolumen));
    }
    engine().setBackButtonQuits(true);
    // Zero counts as not set: 2 is written back, so later reads of the key, such as the one in
    // NumeroDeVueltas, find the same count.
    if (st.getInt(keys::numeroVueltas) == 0) st.setInt(keys::numeroVueltas, 2);
    // A stored count is read within its range: a damaged value cannot run the countdown away.
    numeroVuelta = std::clamp(st.getInt(keys::numeroVueltas), 1, 5);
    automaticOn = 0;
    if (st.getInt(keys::AudPor2) == code(CallTimes::Once)) {
        if (imgBtnPor2) imgBtnPor2->picture = imgPor1;
        tint(btnPor2, kOnceColour);
    } else {
        if (imgBtnPor2) imgBtnPor2->picture = imgPor2;
        tint(btnPor2, colors::blue);
    }
    hideMenuButtons(true);
}

// A spin starts only by hand, with no other spin under way and the drum active. Setting btnOn
// before ActivarBombo makes a second press fall through until spinUnderWay(false) clears it. While
// SaveAudioCanta is not zero the press is dropped altogether, and even the restart sign stays as
// it is.
void Toque::BotonGirar() {
    SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveAudioCanta) != 0) return;
    if (automaticOn == 0 && btnOn == 0 && scrBombo->active()) {
        btnOn = 1;
        if (st.getInt(keys::SaveAudio) == code(Sound::On)) playClick();
        btnGira->color = colors::red;
        setInteractable(btnGiraImg, false);
        scrBombo->ActivarBombo();
        show(btnAtras1, false);
        show(btnAuto1, false);
        show(btnAuto2, false);
        show(btnAudio, false);
        show(btnCanta, false);
        show(btnSala, false);
    }
    OcultarCartelReinicio();
}

// Switches automatic play on or off. Unlike BotonGirar, it takes the restart sign away even when
// SaveAudioCanta blocks the press.
void Toque::BotonAutomatico() {
    SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveAudioCanta) != 0) {
        OcultarCartelReinicio();
        return;
    }
    // The state is written on two texts; this copies the first to the second, so it must run after
    // btnAuto is changed.
    auto mirror = [this] {
        btnAutoTex->content = btnAuto->content;
        btnAutoTex->color = btnAuto->color;
    };
    if (automaticOn == 0) {
        show(btnAtras1, false);
        show(btnManual, false);
        show(btnAudio, false);
        show(btnCanta, false);
        btnAuto->content = "On";
        btnAuto->color = colors::green;
        mirror();
        scrCuenco->setAutomatic(true);
        // Set before the drum starts, so byHand() already answers false to whatever asks during
        // ActivarBombo.
        automaticOn = 1;
        scrBombo->ActivarBombo();
    } else if (automaticOn == 1) {
        btnAuto->content = "Off";
        btnAuto->color = colors::red;
        mirror();
        scrCuenco->setAutomatic(false);
        // Leaving automatic play also clears the spin mark, since BotonGirar refuses to start
        // while btnOn is set. The drum itself is not stopped here.
        btnOn = 0;
        automaticOn = 0;
    }
    OcultarCartelReinicio();
}

// Ends automatic play once five balls are called. As automaticOn is 1 here, BotonAutomatico takes
// its "Off" branch, provided SaveAudioCanta is zero.
void Toque::CompruebaNumeros() {
    if (automaticOn == 1 && Cuenco::ballsCalled() >= 5) {
        BotonAutomatico();
        engine().store().setInt(keys::RetardoGira, 1);
    }
    OcultarCartelReinicio();
}

void Toque::Menu() {
    const bool turning = scrBombo->turning();
    // Opening the players' screen changes nothing in the draw: it is there
    // even while the drum turns.
    show(btnSala, true);
    // The other buttons come back only while the drum is still. With four balls called the check
    // text is left alone; from the fifth on it reads "On".
    if (!turning) {
        show(btnAtras1, true);
        show(btnManual, true);
        show(btnAuto1, true);
        show(btnAuto2, true);
        show(btnAudio, true);
        show(btnCanta, true);
        if (Cuenco::ballsCalled() >= 5) markCheckOn();
    }
    OcultarCartelReinicio();
}

void Toque::markCheckOn() {
    texComprueba->content = "On";
    texComprueba->color = colors::green;
}

void Toque::offerCheck() {
    show(btnCanta, true);
    markCheckOn();
}

// Changes the mark alone; the button's colour and presses are left to BotonGirar and
// readyForNextSpin.
void Toque::spinUnderWay(bool on) { btnOn = on ? 1 : 0; }

// The value is not clamped: with 0 or less, the next NumeroDeVueltas stops the drum.
void Toque::setTurnsLeft(int turns) { numeroVuelta = turns; }

// Undoes the red, locked button left by BotonGirar. It does not clear btnOn, so a new spin also
// needs spinUnderWay(false). In automatic play the button is left as it is.
void Toque::readyForNextSpin() {
    if (!byHand()) return;
    btnGira->color = colors::green;
    setInteractable(btnGiraImg, true);
}

void Toque::lockForGameEnd() {
    // The menu stays: at the end is when a claim is checked against a read-back.
    for (const auto* b : {&btnGiraImg, &btnAutoImg, &btnAud, &btnAtras}) setInteractable(*b, false);
}

// The sign is raised only in play by hand and while SaveAudioCanta is zero; hiding it has no such
// condition.
void Toque::SacarCartelReinicio() {
    if (automaticOn == 0 && engine().store().getInt(keys::SaveAudioCanta) == 0)
        cartelReinicio->setBool("btnReinicio", true);
}

void Toque::OcultarCartelReinicio() { cartelReinicio->setBool("btnReinicio", false); }

void Toque::OcultarReinicio() {
    OcultarCartelReinicio();
    Reiniciar();
}

Task Toque::RetardoReiniciar() {
    co_await wait(0.5);
    engine().loadScene("inicio");
}

// Putting the gate back to Idle drops a repeat that was asked for but not finished, so it cannot
// carry over into the next game. The scene changes half a second later, in RetardoReiniciar.
void Toque::Reiniciar() {
    engine().store().setInt(keys::Publicidad, code(AdvertGate::Idle));
    playClick();
    startSequence("RetardoReiniciar", RetardoReiniciar());
}

// A repeat takes two calls. The first finds Idle and only leaves a request; a later one that finds
// TurnOver clears the draw and reloads the game. With the gate at Requested a call does nothing,
// so repeated presses ask once.
void Toque::RepetirPartida() {
    SettingsStore& st = engine().store();
    int gate = st.getInt(keys::Publicidad);
    if (gate == code(AdvertGate::Idle)) {
        st.setInt(keys::Publicidad, code(AdvertGate::Requested));
    } else if (gate == code(AdvertGate::TurnOver)) {
        // The whole stored draw goes in the one commit that clears the count:
        // a kill in the next second must not leave balls marked drawn in a
        // game that counts none.
        st.batch([](SettingsStore::Batch& b) {
            // An explicit repeat gives up the game in progress.
            StoredDraw::clear(b);
            // With this flag at 0, Continuar does not try to rebuild the draw just emptied when
            // the scene loads.
            b.setInt(keys::SaveContinuar, 0);
            b.setInt(keys::Publicidad, code(AdvertGate::Idle));
        });
        engine().loadScene("juego");
    }
}

// Muting sets the device's volume to 0 but leaves SaveVolumen untouched, which is how the old
// level returns when sound is switched on.
void Toque::AudioOnOff() {
    SettingsStore& st = engine().store();
    playClick();
    const int audio = st.getInt(keys::SaveAudio);
    if (audio == code(Sound::Off)) {
        soundFace(btnAud, true);
        setMasterVolume(st.getFloat(keys::SaveVolumen));
        st.setInt(keys::SaveAudio, code(Sound::On));
    } else if (audio == code(Sound::On)) {
        soundFace(btnAud, false);
        setMasterVolume(0);
        st.setInt(keys::SaveAudio, code(Sound::Off));
    }
}

void Toque::BtnAudPor2() {
    SettingsStore& st = engine().store();
    const int times = st.getInt(keys::AudPor2);
    if (times == code(CallTimes::Twice)) {
        if (imgBtnPor2) imgBtnPor2->picture = imgPor1;
        tint(btnPor2, kOnceColour);
        st.setInt(keys::AudPor2, code(CallTimes::Once));
    } else if (times == code(CallTimes::Once)) {
        if (imgBtnPor2) imgBtnPor2->picture = imgPor2;
        tint(btnPor2, colors::blue);
        st.setInt(keys::AudPor2, code(CallTimes::Twice));
    }
}

// Counts one turn of the drum. From 2, the first call leaves 1 and the second reaches 0 and stops
// the drum. The store is read again at that point, so a changed setting takes effect with the next
// spin, and the new count is in place before PararBombo runs.
void Toque::NumeroDeVueltas() {
    numeroVuelta -= 1;
    if (numeroVuelta <= 0) {
        // The countdown ran out: stop the drum and load the next spin's count.
        numeroVuelta = std::clamp(engine().store().getInt(keys::numeroVueltas), 1, 5);
        scrBombo->PararBombo();
    }
}

// These are used without a check in many places, such as btnGira in BotonGirar. btnSala is not
// listed: it is only passed to show(), which ignores an empty reference.
void Toque::requiredReferences(Requirements& r) const {
    r.need("scrBombo", scrBombo);
    r.need("scrCuenco", scrCuenco);
    r.need("btnGiraImg", btnGiraImg);
    r.need("btnGira", btnGira);
    r.need("btnAuto", btnAuto);
    r.need("btnAutoTex", btnAutoTex);
    r.need("btnAutoImg", btnAutoImg);
    r.need("btnAuto1", btnAuto1);
    r.need("btnAuto2", btnAuto2);
    r.need("btnAtras1", btnAtras1);
    r.need("btnManual", btnManual);
    r.need("btnAudio", btnAudio);
    r.need("btnCanta", btnCanta);
    r.need("btnAud", btnAud);
    r.need("btnAtras", btnAtras);
    r.need("btnMenu", btnMenu);
    r.need("btnPor2", btnPor2);
    r.need("imgBtnPor2", imgBtnPor2);
    r.need("texComprueba", texComprueba);
    r.need("cartelReinicio", cartelReinicio);
}

void Toque::describe(Reflection& r) {
    r.field("numeroVuelta", numeroVuelta);
    r.field("automaticOn", automaticOn);
    r.field("btnOn", btnOn);
    r.op("BotonGirar", [this] { BotonGirar(); });
    r.op("BotonAutomatico", [this] { BotonAutomatico(); });
    r.op("CompruebaNumeros", [this] { CompruebaNumeros(); });
    r.op("Menu", [this] { Menu(); });
    r.op("SacarCartelReinicio", [this] { SacarCartelReinicio(); });
    r.op("OcultarCartelReinicio", [this] { OcultarCartelReinicio(); });
    r.op("OcultarReinicio", [this] { OcultarReinicio(); });
    r.op("Reiniciar", [this] { Reiniciar(); });
    r.op("RepetirPartida", [this] { RepetirPartida(); });
    r.op("AudioOnOff", [this] { AudioOnOff(); });
    r.op("BtnAudPor2", [this] { BtnAudPor2(); });
    r.op("NumeroDeVueltas", [this] { NumeroDeVueltas(); });
}

// btnOn is tested as well as the button, because spinUnderWay(true) sets the mark without locking
// the button.
bool Toque::spinOffered() const {
    if (!btnGiraImg || btnOn != 0) return false;
    auto* button = btnGiraImg->get<engine::Button>();
    return button && button->acceptsPresses();
}

}  // namespace tombola
