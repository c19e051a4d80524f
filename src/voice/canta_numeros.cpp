/*
 * Reads the drawn numbers aloud. LeerNumeros pauses a second before RecojeNumeros checks that a
 * read-back may start; during a draw EsperaBola waits first. startReading then takes the
 * SaveAudioCanta flag in the settings store, locks the button and lists the numbers, and
 * AudioNumeros plays them one by one, lighting the board through LuzDestaca. The flag keeps two
 * read-backs from overlapping, so AudioNumeros must run to its end to release it and restore the
 * drum speed.
 */
#include "voice/canta_numeros.hpp"

#include <algorithm>
#include <cstdlib>

#include "adverts/control_publicidad.hpp"
#include "core/codes.hpp"
#include "core/keys.hpp"
#include "core/notice_texts.hpp"
#include "draw/cuenco.hpp"
#include "drum/drum_speed.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/audio/voice_bank.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "voice/column_letter.hpp"

namespace tombola {

using namespace engine;

namespace {
// The result indexes the letters array in clip, so both must keep the same order.
int columnIndex(int n) {
    switch (columnLetter(n)) {
        case 'B':
            return 0;
        case 'I':
            return 1;
        case 'N':
            return 2;
        case 'G':
            return 3;
        default:
            return 4;
    }
}
}  // namespace

// Builds the voice bank key from language, kind and number: "en/12" for a plain number, "en/abc12"
// for the letters game, "en/I" for column 1. Without a voice bank, or with a column outside 0 to
// 4, the result is null.
ClipPtr CantaNumeros::clip(const VoiceList& list, int n) const {
    VoiceBank* bank = engine().voices();
    if (!bank) return nullptr;
    if (list.kind == "col") {
        static const char* letters[] = {"B", "I", "N", "G", "O"};
        return n >= 0 && n < 5 ? bank->get(list.language + "/" + letters[n]) : nullptr;
    }
    return bank->get(list.language + "/" + list.kind + std::to_string(n));
}

// The array order is the meaning of the language number, shared with lettersGame, column and
// btnBanderaSelec: 1 is Spanish in all of them. Outside 0 to 3 the result is null.
const VoiceList* CantaNumeros::numbers(int lang) const {
    const VoiceList* l[] = {&ingles, &spain, &portugues, &frances};
    return lang >= 0 && lang < 4 ? l[lang] : nullptr;
}
const VoiceList* CantaNumeros::lettersGame(int lang) const {
    const VoiceList* l[] = {&inglesL, &spainL, &portuguesL, &francesL};
    return lang >= 0 && lang < 4 ? l[lang] : nullptr;
}
const VoiceList* CantaNumeros::column(int lang) const {
    const VoiceList* l[] = {&inglesTex, &spainTex, &portuguesTex, &francesTex};
    return lang >= 0 && lang < 4 ? l[lang] : nullptr;
}

void CantaNumeros::Start() {
    SettingsStore& st = engine().store();
    // The flag lives in the store, not in this component: left at 1 by an interrupted read-back,
    // it would block the next ones.
    st.setInt(keys::SaveAudioCanta, 0);
    if (!btnCanta) btnCanta = object().get<Button>();
    if (!btnCantaRay) btnCantaRay = object().get<Image>();
    idioma = st.getInt(keys::SaveIdioma);
    if (auto* s = object().get<SoundSource>()) s->setVolume(st.getFloat(keys::SaveVolumen) * 0.02f);
    CambiarIdioma(idioma);
}

// Changes only idioma, not the stored language. AudioNumeros reads idioma afresh for each number,
// so a flag pressed during a read-back takes effect at the next number, and the stored language
// returns at the end. A value outside 0 to 3 leaves all flags dimmed.
void CantaNumeros::CambiarIdioma(int valor) {
    idioma = valor;
    for (auto& flag : btnBanderaSelec)
        if (flag) flag->color = colOff;
    if (valor >= 0 && valor < 4 && btnBanderaSelec[static_cast<size_t>(valor)])
        btnBanderaSelec[static_cast<size_t>(valor)]->color = colOn;
}

void CantaNumeros::LeerNumeros() {
    SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveAudio) == code(Sound::On) && engine().audio())
        engine().audio()->setMasterVolume(st.getFloat(keys::SaveVolumen));
    if (ControlPublicidad* ads = ControlPublicidad::instancia.get()) ads->CargarPantallaCompleta();
    startSequence("RetardoRecojeNumeros", RetardoRecojeNumeros());
}

Task CantaNumeros::RetardoRecojeNumeros() {
    co_await wait(1.0);
    RecojeNumeros();
}

bool CantaNumeros::drawing() const {
    const Cuenco* c = scene().findComponent<Cuenco>();
    return c && c->drawInProgress();
}

// Five balls called, and no read-back running.
bool CantaNumeros::available() const {
    return Cuenco::ballsCalled() >= 5 && engine().store().getInt(keys::SaveAudioCanta) == 0;
}

// The notice follows the stored language, not the one chosen for the read-back.
void CantaNumeros::tell(std::string_view NoticeTexts::*line) {
    if (aviso)
        aviso->show(std::string(NoticeTexts::of(engine().store().getInt(keys::SaveIdioma)).*line));
}

void CantaNumeros::Update() {
    if (texComprueba) {
        const bool on = available();
        texComprueba->content = on ? "On" : "Off";
        texComprueba->color = on ? colors::green : colors::red;
    }
}

Task CantaNumeros::EsperaBola() {
    while (drawing()) co_await nextFrame();
    pendiente = false;
    engine().store().setInt(keys::RetardoGira, 0);
    startReading();
}

void CantaNumeros::RecojeNumeros() {
    SettingsStore& st = engine().store();
    // One read-back at a time: a second press while one runs reads nothing.
    if (st.getInt(keys::SaveAudioCanta) != 0) return;
    if (Cuenco::ballsCalled() < 5) {
        tell(&NoticeTexts::readBackFive);
        return;
    }
    // Pressed while a ball is being drawn (automatic play has just been
    // switched off for it): the ball is called first, then the read-back.
    if (st.getInt(keys::RetardoGira) != 0 || drawing()) {
        tell(&NoticeTexts::readBackBusy);
        // While one wait is pending, further presses only repeat the notice.
        if (!pendiente) startSequence("EsperaBola", EsperaBola());
        pendiente = true;
        return;
    }
    startReading();
}

void CantaNumeros::startReading() {
    SettingsStore& st = engine().store();
    // Checked again because EsperaBola comes here directly after its wait, when the state may have
    // changed.
    if (st.getInt(keys::SaveAudioCanta) != 0 || Cuenco::ballsCalled() < 5) return;
    std::vector<Object*> found = scene().findAllWithTag("luz");
    luces.assign(found.begin(), found.end());
    if (banderas) banderas->setActive(true);
    // Normal speed for the reading; AudioNumeros puts the stored drum speed back.
    engine().setTimeScale(1.0f);
    if (btnCanta) btnCanta->interactable = false;
    if (btnCantaRay) btnCantaRay->setEnabled(false);
    st.setInt(keys::SaveAudioCanta, 1);
    // Every ball called so far, the one resting before the camera too: the
    // stored draw, not only the lights already on the board.
    lucesList.clear();
    // Counting upwards gives the ascending order: balls drawn as 40, 7, 12 are read 7, 12, 40.
    for (int n = 0; n <= kMaxBall; ++n)
        if (st.getInt(keys::ContinuaNumero(n)) == 1) lucesList.push_back(n);
    startSequence("AudioNumeros", AudioNumeros());
}

Task CantaNumeros::AudioNumeros() {
    SettingsStore& st = engine().store();
    auto* source = object().get<SoundSource>();
    const int letras = st.getInt(keys::SaveLetra);
    // A copy, so changes to lucesList during the waits cannot disturb the loop.
    const std::vector<int> list = lucesList;
    for (int n : list) {
        // Held for this number, so a language change during the letter's wait does not split the
        // call between two languages.
        const int lang = idioma;
        if (letras == 1 && lang >= 0 && lang <= 3) {
            // Gives the wait below a length when LeeTexto is skipped or returns with the sound
            // off; otherwise LeeTexto replaces this clip with the letter.
            if (source) source->clip = clip(*numbers(lang), n);
            if (lang == code(Language::English) ||
                st.getInt(keys::SaveNumeroBolas) != code(BallSet::Letters))
                LeeTexto(n);
            co_await wait(source ? source->clipLength() : 0.0);
        }
        if (source) {
            // Set for each number, since LeeTexto leaves its own volume on the same source.
            source->setVolume(0.0578f);
            const bool letterGame = st.getInt(keys::SaveNumeroBolas) == code(BallSet::Letters);
            if (const VoiceList* l = letterGame ? lettersGame(lang) : numbers(lang))
                source->clip = clip(*l, n);
        }
        if (source) source->play();
        const double length = source ? source->clipLength() : 0.0;
        // The light may outlast the call: a 0.5 second clip moves on to the next number after 0.5,
        // while its light stays on until 0.9.
        LuzDestaca(n, std::max(length, kLightSeconds));
        co_await wait(length);
    }
    lucesList.clear();
    luces.clear();
    engine().setTimeScale(storedDrumSpeed(st));
    if (btnCanta) btnCanta->interactable = true;
    if (btnCantaRay) btnCantaRay->setEnabled(true);
    st.setInt(keys::SaveAudioCanta, 0);
    idioma = st.getInt(keys::SaveIdioma);
    CambiarIdioma(idioma);
}

void CantaNumeros::LeeTexto(int bola) {
    SettingsStore& st = engine().store();
    auto* source = object().get<SoundSource>();
    if (!source) return;
    // A stored volume of 10 gives 0.5 in Spanish and 0.25 in the other languages.
    source->setVolume(st.getFloat(keys::SaveVolumen) /
                      (idioma == code(Language::Spanish) ? 20.0f : 40.0f));
    if (st.getInt(keys::SaveAudio) != code(Sound::On)) return;
    if (const VoiceList* l = column(idioma)) source->clip = clip(*l, columnIndex(bola));
    source->play();
}

// Finds the light whose object name is the number, such as "12". With no match nothing lights and
// the reading goes on.
void CantaNumeros::LuzDestaca(int valor, double seconds) {
    const std::string name = std::to_string(valor);
    for (auto& l : luces) {
        if (!l || l->name() != name) continue;
        if (auto* a = l->get<Animator>()) a->setBool("luzTablero", true);
        startSequence("LuzIdle", LuzIdle(l, seconds));
        return;
    }
}

// Holds its own reference, so the last light still goes out after AudioNumeros has cleared luces.
Task CantaNumeros::LuzIdle(Ref<Object> light, double seconds) {
    // Lit while its number is read, and long enough to follow.
    co_await wait(seconds);
    if (light)
        if (auto* a = light->get<Animator>()) a->setBool("luzTablero", false);
}

void CantaNumeros::describe(Reflection& r) {
    r.field("idioma", idioma);
    r.field("pendiente", pendiente);
    // Stays at the full count during a read-back and falls to 0 at its end; it does not count
    // down.
    r.readOnly("leyendo", [this] { return Value(static_cast<int>(lucesList.size())); });
    r.op("LeerNumeros", [this] { LeerNumeros(); });
    r.op("RecojeNumeros", [this] { RecojeNumeros(); });
    r.opArgs("CambiarIdioma",
             [this](const Args& a) { CambiarIdioma(a.empty() ? 0 : a[0].asInt()); });
}

// The button and its image are not demanded, because Start looks for them on this object.
void CantaNumeros::requiredReferences(Requirements& r) const {
    r.need("btnBanderaSelec", btnBanderaSelec);
    r.need("banderas", banderas);
}

}  // namespace tombola
