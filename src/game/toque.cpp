#include "game/toque.hpp"

#include <algorithm>

#include "game/stored_draw.hpp"
#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "game/stored_draw.hpp"

namespace tombola {

using namespace engine;

namespace {

void setInteractable(const Ref<Object>& o, bool on) {
    if (!o) return;
    if (auto* b = o->get<Button>()) b->interactable = on;
}

void tint(const Ref<Object>& o, Color c) {
    if (!o) return;
    if (auto* img = o->get<Image>()) img->color = c;
}

void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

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
    if (st.getInt(keys::SaveAudio) != 0) {
        soundFace(btnAud, false);
    } else {
        soundFace(btnAud, true);
        setMasterVolume(st.getFloat(keys::SaveVolumen));
    }
    engine().setBackButtonQuits(true);
    if (st.getInt(keys::numeroVueltas) == 0) st.setInt(keys::numeroVueltas, 2);
    // A stored count is read within its range: a damaged value cannot run the countdown away.
    numeroVuelta = std::clamp(st.getInt(keys::numeroVueltas), 1, 5);
    automaticOn = 0;
    if (st.getInt(keys::AudPor2) == 1) {
        if (imgBtnPor2) imgBtnPor2->picture = imgPor1;
        tint(btnPor2, kOnceColour);
    } else {
        if (imgBtnPor2) imgBtnPor2->picture = imgPor2;
        tint(btnPor2, colors::blue);
    }
    hideMenuButtons(true);
}

void Toque::BotonGirar() {
    SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveAudioCanta) != 0) return;
    if (automaticOn == 0 && btnOn == 0 && scrBombo && scrBombo->bomboActivo == 1) {
        btnOn = 1;
        if (st.getInt(keys::SaveAudio) == 0) playClick();
        if (btnGira) btnGira->color = colors::red;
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

void Toque::BotonAutomatico() {
    SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveAudioCanta) != 0) {
        OcultarCartelReinicio();
        return;
    }
    auto mirror = [this] {
        if (btnAuto && btnAutoTex) {
            btnAutoTex->content = btnAuto->content;
            btnAutoTex->color = btnAuto->color;
        }
    };
    if (automaticOn == 0) {
        show(btnAtras1, false);
        show(btnManual, false);
        show(btnAudio, false);
        show(btnCanta, false);
        if (btnAuto) {
            btnAuto->content = "On";
            btnAuto->color = colors::green;
        }
        mirror();
        if (scrCuenco) scrCuenco->automatic = 1;
        automaticOn = 1;
        if (scrBombo) scrBombo->ActivarBombo();
    } else if (automaticOn == 1) {
        if (btnAuto) {
            btnAuto->content = "Off";
            btnAuto->color = colors::red;
        }
        mirror();
        if (scrCuenco) scrCuenco->automatic = 0;
        btnOn = 0;
        automaticOn = 0;
    }
    OcultarCartelReinicio();
}

void Toque::CompruebaNumeros() {
    if (automaticOn == 1 && Cuenco::cuentaBolas >= 5) {
        BotonAutomatico();
        engine().store().setInt(keys::RetardoGira, 1);
    }
    OcultarCartelReinicio();
}

void Toque::Menu() {
    bool turning = scrBombo && scrBombo->aniBombo && scrBombo->aniBombo->getBool("bombo");
    // Opening the players' screen changes nothing in the draw: it is there
    // even while the drum turns.
    show(btnSala, true);
    if (!turning) {
        show(btnAtras1, true);
        show(btnManual, true);
        show(btnAuto1, true);
        show(btnAuto2, true);
        show(btnAudio, true);
        show(btnCanta, true);
        if (Cuenco::cuentaBolas >= 5 && texComprueba) {
            texComprueba->content = "On";
            texComprueba->color = colors::green;
        }
    }
    OcultarCartelReinicio();
}

void Toque::SacarCartelReinicio() {
    if (automaticOn == 0 && engine().store().getInt(keys::SaveAudioCanta) == 0 && cartelReinicio)
        cartelReinicio->setBool("btnReinicio", true);
}

void Toque::OcultarCartelReinicio() {
    if (cartelReinicio) cartelReinicio->setBool("btnReinicio", false);
}

void Toque::OcultarReinicio() {
    OcultarCartelReinicio();
    Reiniciar();
}

Task Toque::RetardoReiniciar() {
    co_await wait(0.5);
    engine().loadScene("inicio");
}

void Toque::Reiniciar() {
    engine().store().setInt(keys::Publicidad, code(AdvertGate::Idle));
    playClick();
    startSequence("RetardoReiniciar", RetardoReiniciar());
}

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
            b.setInt(keys::SaveContinuar, 0);
            b.setInt(keys::Publicidad, code(AdvertGate::Idle));
        });
        engine().loadScene("juego");
    }
}

void Toque::AudioOnOff() {
    SettingsStore& st = engine().store();
    playClick();
    int audio = st.getInt(keys::SaveAudio);
    if (audio == 1) {
        soundFace(btnAud, true);
        setMasterVolume(st.getFloat(keys::SaveVolumen));
        st.setInt(keys::SaveAudio, 0);
    } else if (audio == 0) {
        soundFace(btnAud, false);
        setMasterVolume(0);
        st.setInt(keys::SaveAudio, 1);
    }
}

void Toque::BtnAudPor2() {
    SettingsStore& st = engine().store();
    int por2 = st.getInt(keys::AudPor2);
    if (por2 == 0) {
        if (imgBtnPor2) imgBtnPor2->picture = imgPor1;
        tint(btnPor2, kOnceColour);
        st.setInt(keys::AudPor2, 1);
    } else if (por2 == 1) {
        if (imgBtnPor2) imgBtnPor2->picture = imgPor2;
        tint(btnPor2, colors::blue);
        st.setInt(keys::AudPor2, 0);
    }
}

void Toque::NumeroDeVueltas() {
    numeroVuelta -= 1;
    if (numeroVuelta <= 0) {
        // The countdown ran out: stop the drum and load the next spin's count.
        numeroVuelta = std::clamp(engine().store().getInt(keys::numeroVueltas), 1, 5);
        if (scrBombo) scrBombo->PararBombo();
    }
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

}  // namespace tombola
