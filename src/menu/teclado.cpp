/*
 * Turns keypad presses into a lower and an upper bound and starts a game from them. Each key goes
 * through TextoTeclado to editDisplay, which keeps the selected display and its bound in step;
 * CompruebaRangos then checks the bounds and hands over to EmpezarNumeroBolas. That method follows
 * the same stored Publicidad gate as the set buttons, so a start takes one press to request the
 * advert and another once its turn is over. Opening and leaving are a pair: SacarTeclado sets the
 * stored parity aside and Atras puts it back.
 */
#include "menu/teclado.hpp"

#include <charconv>
#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "core/notice_texts.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/switches.hpp"
#include "menu/ball_launch.hpp"

namespace tombola {

using namespace engine;

namespace {

constexpr size_t kMaxDigits = 3;
constexpr int kMaxBallNumber = kMaxBall;
constexpr int kColouredLimit = 75;  // above this only wooden (or custom) balls exist
// Compared with upper minus lower bound: 0 to 3 passes, while 5 to 7 gives 2 and is refused.
constexpr int kMinRange = 3;

// Text without a leading number leaves v at 0, so an emptied display reads as 0. Leading zeros are
// harmless: "075" gives 75.
int parse(const std::string& s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

void enable(const Ref<Image>& img, bool on) {
    if (img) img->setEnabled(on);
}

}  // namespace

void Teclado::Start() {
    diferenciaBolas = 0;
    rangoOn = true;
    valor = 0;
    // The marks are cleared before IniColor, which sets them only for a look it recognises.
    enable(imgMarcaM, false);
    enable(imgMarcaCustom, false);
    if (texBolas) texBolas->content = "0";
    if (texBolasDesde) texBolasDesde->content = "0";
    show(mTeclado, false);
    IniColor();
}

void Teclado::mark(bool colour, bool wood, bool custom) {
    enable(imgMarcaC, colour);
    enable(imgMarcaM, wood);
    enable(imgMarcaCustom, custom);
}

void Teclado::IniColor() {
    SettingsStore& st = engine().store();
    const int look = st.getInt(keys::BolaColor);
    if (look == code(BallLook::Coloured)) mark(true, false, false);
    if (look == code(BallLook::Wooden)) mark(false, true, false);
    // Tested last because the custom flag outranks the stored look: with Wooden and the flag at 1,
    // the wooden mark set above is replaced by the custom one.
    if (st.getInt(keys::BolaCuston) == 1) mark(false, false, true);
    if (texBolasN) texBolasN->color = colors::green;
    if (texBolasDesdeN) texBolasDesdeN->color = colors::white;
}

void Teclado::BtnColor() {
    // valor is the number from the latest keypad edit. At 75 coloured balls can still be chosen;
    // at 76 the press changes neither marks nor store.
    if (valor > kColouredLimit) return;
    mark(true, false, false);
    engine().store().setInt(keys::BolaColor, code(BallLook::Coloured));
    engine().store().setInt(keys::BolaCuston, 0);
}

// Also called by editDisplay when a typed number passes the coloured limit.
void Teclado::BtnMadera() {
    mark(false, true, false);
    engine().store().setInt(keys::BolaColor, code(BallLook::Wooden));
    engine().store().setInt(keys::BolaCuston, 0);
}

// BolaColor is left alone, so the last plain look stays stored beneath the custom flag.
void Teclado::BtnCustom() {
    mark(false, false, true);
    engine().store().setInt(keys::BolaCuston, 1);
}

void Teclado::SacarTeclado() {
    SettingsStore& st = engine().store();
    // Must come before the next line, which overwrites the parity being set aside.
    st.setInt(keys::PreSaveParImpar, st.getInt(keys::SaveParImpar));
    st.setInt(keys::SaveParImpar, code(Parity::All));
    show(banderas, false);
    show(abc, false);
    show(fondo, true);
    show(pelotas, false);
    show(mTeclado, true);
    if (mTeclado)
        if (auto* s = mTeclado->get<SoundSource>()) {
            const float master = engine().audio() ? engine().audio()->masterVolume() : 0.0f;
            // A master volume above 1 is scaled by 0.01, so 80 plays at 0.8. Anything up to 1, and
            // a missing audio device, plays at 0.2.
            s->setVolume(master > 1.0f ? master * 0.01f : 0.2f);
            s->play();
        }
    // Three characters already fill a display, so editDisplay accepts no digit after "000" until
    // one is deleted. The bounds of a letters game are set in CompruebaRangos, not typed.
    if (st.getInt(keys::SaveNumeroBolas) == code(BallSet::Letters)) {
        if (texBolas) texBolas->content = "000";
        if (texBolasDesde) texBolasDesde->content = "000";
    }
}

void Teclado::SacarTecladoRango() {
    // The set code of the last game (a letters game leaves 3 behind) would
    // otherwise decide what the typed range plays.
    engine().store().setInt(keys::SaveNumeroBolas, code(BallSet::Range));
    enable(tapaTecladoAbc, false);
    // Comes after the set code is written, because SacarTeclado reads it: with Letters still
    // stored, both displays would open as "000".
    SacarTeclado();
}

void Teclado::SelecTextoH() {
    texSelec = true;
    if (texBolasN) texBolasN->color = colors::green;
    if (texBolasDesdeN) texBolasDesdeN->color = colors::white;
    if (texBolas) texBolas->content = "0";
    // The bound is what its display shows: a start now plays no range the
    // caller can no longer see.
    numeroBolas = 0;
}

// Works like SelecTextoH for the lower bound. Choosing a display empties it for retyping, while
// the other bound keeps its value.
void Teclado::SelecTextoD() {
    texSelec = false;
    if (texBolasN) texBolasN->color = colors::white;
    if (texBolasDesdeN) texBolasDesdeN->color = colors::green;
    if (texBolasDesde) texBolasDesde->content = "0";
    numeroBolasMin = 0;
}

// Expects a digit from 0 to 9 or kDelete; editDisplay ignores other values.
void Teclado::TextoTeclado(int n) {
    Text* display = texSelec ? texBolas.get() : texBolasDesde.get();
    if (texSelec)
        TexBolasHasta(n);
    else
        TexBolasDesde(n);
    // Takes away the red that a refused check left on the display.
    if (display) display->color = colors::white;
}

void Teclado::TexBolasHasta(int n) {
    if (texBolas) editDisplay(*texBolas, numeroBolas, n);
}

void Teclado::TexBolasDesde(int n) {
    if (texBolasDesde) editDisplay(*texBolasDesde, numeroBolasMin, n);
}

// Edits the text first and derives the bound from it, so the two cannot drift apart. Typing 7, 6
// on "0" gives "7", then "76" with bound 76; a delete brings back "7" and 7.
void Teclado::editDisplay(Text& display, int& bound, int n) {
    std::string& d = display.content;
    if (d == "0") d.clear();  // a lone zero counts as empty
    if (n == kDelete) {
        // Delete on a lone zero ends here with a blank display.
        if (d.empty()) return;
        d.pop_back();
        // The bound is what is left on the display; an emptied one is 0.
        valor = parse(d);
        bound = valor;
        return;
    }
    if (n < 0 || n > 9) return;
    if (d.size() < kMaxDigits) {
        d += static_cast<char>('0' + n);
        valor = parse(d);
        // Three digits can exceed the highest ball, so number and text are both pulled down to it.
        if (valor > kMaxBallNumber) {
            valor = kMaxBallNumber;
            d = std::to_string(kMaxBallNumber);
        }
        // Passing 75 switches the look to wooden at once, unless custom balls are chosen, which
        // may have any number.
        if (valor > kColouredLimit && engine().store().getInt(keys::BolaCuston) != 1) BtnMadera();
    }
    // Outside the length check: a fourth digit changes nothing and the bound is read again from
    // the same text.
    bound = parse(d);
}

void Teclado::playError() {
    if (audError) audError->play();
}

// The argument is a pointer to a member of NoticeTexts: the caller names the message, and the
// stored language picks the row it is read from.
void Teclado::refuse(std::string_view NoticeTexts::*line) {
    playError();
    if (aviso)
        aviso->show(std::string(NoticeTexts::of(engine().store().getInt(keys::SaveIdioma)).*line));
}

void Teclado::CompruebaRangos() {
    SettingsStore& st = engine().store();
    if (audError) audError->setVolume(st.getFloat(keys::SaveVolumenFx));
    if (st.getInt(keys::SaveNumeroBolas) == code(BallSet::Letters)) {
        // Fixed bounds replace whatever was typed. The difference of 27 also clears the minimum
        // range check that follows.
        numeroBolas = kLetterCount;
        numeroBolasMin = 0;
        diferenciaBolas = kLetterCount;
        EmpezarNumeroBolas();
    } else {
        // Checked before the empty upper display, so 10 to 0 is reported as reversed. The lower
        // bound is already reset when the refusal shows: after 20 to 10, the next press checks 0
        // to 10. Equal bounds pass here and fail later on their difference of 0.
        if (numeroBolasMin > numeroBolas) {
            numeroBolasMin = 0;
            if (texBolasDesde) {
                texBolasDesde->color = colors::red;
                texBolasDesde->content = "0";
            }
            refuse(&NoticeTexts::reversed);
            rangoOn = false;
        } else if (numeroBolas == 0) {
            // An empty (or 0) upper display plays nothing, whatever was
            // typed there before.
            if (texBolas) {
                texBolas->color = colors::red;
                texBolas->content = "0";
            }
            refuse(&NoticeTexts::typeNumber);
            rangoOn = false;
        }
        diferenciaBolas = numeroBolas - numeroBolasMin;
        if (rangoOn) EmpezarNumeroBolas();
    }
    // A refusal holds for this call only; left false, it would block every later range start.
    rangoOn = true;
}

// Relies on diferenciaBolas having just been set by CompruebaRangos. A press while the gate is at
// GameStarting matches no branch and does nothing.
void Teclado::EmpezarNumeroBolas() {
    SettingsStore& st = engine().store();
    const int gate = st.getInt(keys::Publicidad);
    if (gate == code(AdvertGate::Requested)) {
        if (aviso)
            aviso->show(std::string(NoticeTexts::of(st.getInt(keys::SaveIdioma)).waitAdvert));
        return;
    }
    if (gate == code(AdvertGate::Idle)) {
        // Checked before the request, so too small a range leaves the gate at Idle and costs no
        // advert.
        if (diferenciaBolas < kMinRange) {
            refuse(&NoticeTexts::threeBalls);
            return;
        }
        st.setInt(keys::Publicidad, code(AdvertGate::Requested));
        // This will be a new game, so a resume flag left by Continuar is dropped.
        st.setInt(keys::SaveContinuar, 0);
    } else if (gate == code(AdvertGate::TurnOver)) {
        if (diferenciaBolas >= kMinRange) {
            if (texBolas) texBolas->content.clear();
            show(fondo, false);
            show(pelotas, true);
            if (st.getInt(keys::SaveNumeroBolas) == code(BallSet::Letters)) {
                st.setInt(keys::SaveBolaSelecMin, 0);
                st.setInt(keys::SaveBolaSelec, kLetterCount);
            } else {
                st.setInt(keys::SaveBolaSelec, numeroBolas);
                // There is no ball 0, so 0 to 30 is stored as 1 to 30. The change comes after the
                // range check, which is why 0 to 3 counts as a difference of 3.
                if (numeroBolasMin == 0) numeroBolasMin = 1;
                st.setInt(keys::SaveBolaSelecMin, numeroBolasMin);
                st.setInt(keys::SaveNumeroBolas, code(BallSet::Range));
            }
            for (auto& child : object().children())
                if (child->compareTag("boton")) child->setActive(false);
            Retardo();
        } else {
            refuse(&NoticeTexts::threeBalls);
        }
        // A refused start press also spends the advert turn: the gate rests
        // and the next valid press asks for a new one.
        st.setInt(keys::Publicidad, code(AdvertGate::GameStarting));
    }
}

void Teclado::Retardo() {
    engine().store().setInt(keys::Publicidad, code(AdvertGate::GameStarting));
    // The thrown balls keep their masses here, unlike a start from the set buttons.
    startSequence("Retardo", launchBallsThenPlay(engine(), pelotas, ThrownMasses::Kept));
}

void Teclado::Atras() {
    SettingsStore& st = engine().store();
    // Restores the parity before its copy is cleared. A parity set aside on opening comes back
    // here, unless ParImparTeclado has meanwhile set the copy to All.
    st.setInt(keys::SaveParImpar, st.getInt(keys::PreSaveParImpar));
    st.setInt(keys::PreSaveParImpar, code(Parity::All));
    const int gate = st.getInt(keys::Publicidad);
    // While an advert is requested the keypad stays open; only the parity and the letters cover
    // change.
    if (gate == code(AdvertGate::Idle) || gate == code(AdvertGate::TurnOver)) {
        // Brings back the children that a start or the opening may have hidden, except the
        // background and the advert panel. The keypad is hidden after this loop so that the loop
        // cannot switch it on again.
        for (auto& child : object().children())
            if (!child->compareTag("fondo") && child->name() != "PanelPublicidad")
                child->setActive(true);
        show(mTeclado, false);
        show(fondo, false);
        show(pelotas, true);
        // Leaving with the turn over gives that turn up, so the next press on a set button cannot
        // launch a game with it.
        if (gate == code(AdvertGate::TurnOver))
            st.setInt(keys::Publicidad, code(AdvertGate::GameStarting));
        // Replaces a Letters code, which would otherwise make CompruebaRangos ignore typed bounds.
        st.setInt(keys::SaveNumeroBolas, code(BallSet::Range));
    }
    enable(tapaTecladoAbc, false);
}

void Teclado::describe(Reflection& r) {
    r.field("numeroBolas", numeroBolas);
    r.field("numeroBolasMin", numeroBolasMin);
    r.field("diferenciaBolas", diferenciaBolas);
    r.field("rangoOn", rangoOn);
    r.field("valor", valor);
    r.field("texSelec", texSelec);
    r.op("SacarTeclado", [this] { SacarTeclado(); });
    r.op("SacarTecladoRango", [this] { SacarTecladoRango(); });
    r.op("SelecTextoH", [this] { SelecTextoH(); });
    r.op("SelecTextoD", [this] { SelecTextoD(); });
    // A missing argument becomes -1, which editDisplay ignores; 0 would count as a typed digit.
    r.opArgs("TextoTeclado",
             [this](const Args& a) { TextoTeclado(a.empty() ? -1 : a[0].asInt()); });
    r.op("BtnColor", [this] { BtnColor(); });
    r.op("BtnMadera", [this] { BtnMadera(); });
    r.op("BtnCustom", [this] { BtnCustom(); });
    r.op("CompruebaRangos", [this] { CompruebaRangos(); });
    r.op("Atras", [this] { Atras(); });
}

// The notice line aviso is left out: refuse() and the wait message check it for null, and the
// error sound still plays on a refusal.
void Teclado::requiredReferences(Requirements& r) const {
    r.need("texBolas", texBolas);
    r.need("texBolasDesde", texBolasDesde);
    r.need("texBolasN", texBolasN);
    r.need("texBolasDesdeN", texBolasDesdeN);
    r.need("mTeclado", mTeclado);
    r.need("fondo", fondo);
    r.need("banderas", banderas);
    r.need("abc", abc);
    r.need("pelotas", pelotas);
    r.need("imgMarcaC", imgMarcaC);
    r.need("imgMarcaM", imgMarcaM);
    r.need("imgMarcaCustom", imgMarcaCustom);
    r.need("tapaTecladoAbc", tapaTecladoAbc);
    r.need("audError", audError);
}

}  // namespace tombola
