/*
 * Drives the start menu as a small state machine whose state is the stored Publicidad gate rather
 * than a member. A start press at Idle leads to an advert request, one at Requested is answered
 * with the wait notice, and one at TurnOver moves the gate to GameStarting and launches. Choices
 * reach the game through the SettingsStore, so they have to be written before the throw sequence
 * or the scene load begins. Start must run first, because it puts the gate at Idle and hides the
 * parity groups.
 */
#include "menu/inicio.hpp"

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "core/notice_texts.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/switches.hpp"
#include "menu/ball_launch.hpp"
#include "menu/menu_texts.hpp"

namespace tombola {

using namespace engine;

namespace {

// Delay between a first ball-set press and the advert request, so that a
// quick change of mind (75, then 90) costs one advert, not two.
constexpr double kAdvertDelay = 0.7;
// Spacing in seconds between two frames going dark in MarcosOff.
constexpr double kFrameInterval = 0.1;

// A null object, or one without a sound source, is skipped, so callers can pass optional
// references unchecked.
void setVolumeOf(Object* o, float v) {
    if (!o) return;
    if (auto* s = o->get<SoundSource>()) s->setVolume(v);
}

// Button and label are checked separately: a missing label still lets the button change, and the
// other way round.
void enableButton(const Ref<Button>& b, const Ref<Text>& label, bool on) {
    if (b) b->interactable = on;
    if (label) label->color = on ? colors::green : colors::grey;
}

}  // namespace

void Inicio::Start() {
    SettingsStore& st = engine().store();
    show(btns75, false);
    show(btns90, false);
    const float fx = st.getFloat(keys::SaveVolumenFx);
    setVolumeOf(&object(), fx);
    setVolumeOf(btns75.get(), fx);
    setVolumeOf(btns90.get(), fx);
    // The gate lives in the store and can hold a value from an earlier visit to the menu. Left at
    // GameStarting, it would match no branch of the press handlers and their presses would do
    // nothing.
    st.setInt(keys::Publicidad, code(AdvertGate::Idle));
    nuBtnActivo = 0;
    if (st.getInt(keys::SaveBtnContinua) == 1) enableButton(btnContinua, texBtnContinua, true);
    // Repeat needs a stored upper bound of at least 1; a stored 0 leaves the button as the scene
    // set it.
    if (st.getInt(keys::SaveBolaSelec) >= 1) enableButton(btnRepite, texBtnRepite, true);
    // A speed of 0 is treated as not set and replaced by 1.
    if (st.getFloat(keys::SaveVelocidad) == 0.0f) st.setFloat(keys::SaveVelocidad, 1.0f);
    engine().setTimeScale(1.0f);
    st.setInt(keys::Publicidad, code(AdvertGate::Idle));
    engine().setBackButtonQuits(true);
    show(fondoModo, false);
    if (tapaTecladoAbc) tapaTecladoAbc->setEnabled(false);
    MostrarBandera();
}

void Inicio::MostrarBandera() {
    static const char* const flags[] = {"ui/banderaIngles", "ui/banderaEspain", "ui/banderaPortu",
                                        "ui/banderaFran"};
    const int language = engine().store().getInt(keys::SaveIdioma);
    // The array has one picture per language index, so an index outside the range keeps the
    // current picture instead of reading past the end.
    if (imgBtnModo && language >= 0 && language < kLanguageCount)
        imgBtnModo->picture = flags[language];
}

// The part of a ball-set choice that a first press and a start press share.
void Inicio::recordSet(const std::string& valor) {
    // Any other string, the empty one included, writes nothing and leaves the parity groups as
    // they are.
    SettingsStore& st = engine().store();
    if (valor == "75") {
        st.setInt(keys::SaveNumeroBolas, code(BallSet::Balls75));
        show(btns75, true);
        show(btns90, false);
    } else if (valor == "90") {
        st.setInt(keys::SaveNumeroBolas, code(BallSet::Balls90));
        show(btns90, true);
        show(btns75, false);
    } else if (valor == "27") {
        st.setInt(keys::SaveLetra, 0);
        // The keypad component opens separately; this cover is switched off again by its Atras and
        // SacarTecladoRango.
        if (tapaTecladoAbc) tapaTecladoAbc->setEnabled(true);
        st.setInt(keys::SaveNumeroBolas, code(BallSet::Letters));
    }
}

void Inicio::tell(std::string_view line) {
    if (aviso) aviso->show(std::string(line));
}

void Inicio::waitForAdvert() {
    tell(NoticeTexts::of(engine().store().getInt(keys::SaveIdioma)).waitAdvert);
}

// Takes two presses to start a game. For example, "75" at Idle stores the 75 set and starts the
// 0.7 s delay; once the gate reads TurnOver, pressing "90" stores the 90 set over it and launches
// that one. The second press therefore decides what is played.
void Inicio::BolasJuego(const std::string& valor) {
    SettingsStore& st = engine().store();
    // Read once, so a gate written further down cannot send the same press into a second branch.
    const int gate = st.getInt(keys::Publicidad);
    if (gate == code(AdvertGate::Requested)) waitForAdvert();
    if (gate == code(AdvertGate::Idle)) {
        // First press: record the choice; a parity picked on this press is
        // cleared, since the parity buttons only count after the advert.
        st.setInt(keys::SaveParImpar, code(Parity::All));
        st.setInt(keys::BolasParImpar, 0);
        recordSet(valor);
        // The gate stays at Idle during the delay, so another press in that time comes through
        // here again and replaces the recorded set.
        startSequence("RetardoPublicidad", RetardoPublicidadLuego(kAdvertDelay));
    } else if (gate == code(AdvertGate::TurnOver)) {
        // Clears the resume flag and the lower bound, which a resumed or typed-range game may have
        // left in the store.
        st.setInt(keys::SaveContinuar, 0);
        st.setInt(keys::SaveBolaSelecMin, 0);
        enableButton(btnContinua, texBtnContinua, false);
        recordSet(valor);
        // The two fixed sets impose their own look and drop the custom flag. "27" has no case
        // here, so a letters game keeps the look already stored.
        if (valor == "75") {
            st.setInt(keys::BolaColor, code(BallLook::Coloured));
            st.setInt(keys::BolaCuston, 0);
        } else if (valor == "90") {
            st.setInt(keys::BolaColor, code(BallLook::Wooden));
            st.setInt(keys::BolaCuston, 0);
        }
        if (auto* s = object().get<SoundSource>()) s->play();
        // No press handler has a branch for GameStarting, so further presses start nothing while
        // the balls are in the air.
        st.setInt(keys::Publicidad, code(AdvertGate::GameStarting));
        st.setInt(keys::SaveBolaSelec, 0);
        IniciaPartida();
    }
}

// The parity is stored before BolasJuego runs because a press at TurnOver launches from inside
// that call. On a press at Idle BolasJuego resets it to All, so the parity has to be pressed again
// after the advert.
void Inicio::ParImpar75(int valor) {
    engine().store().setInt(keys::SaveParImpar, valor);
    BolasJuego("75");
}

void Inicio::ParImpar90(int valor) {
    engine().store().setInt(keys::SaveParImpar, valor);
    BolasJuego("90");
}

// Picks a parity while the keypad is open. PreSaveParImpar is the value Teclado::Atras puts back,
// so setting it to All makes leaving the keypad drop this pick as well as the parity saved on
// opening.
void Inicio::ParImparTeclado(int valor) {
    SettingsStore& st = engine().store();
    st.setInt(keys::PreSaveParImpar, code(Parity::All));
    st.setInt(keys::SaveParImpar, valor);
}

void Inicio::Continuar() {
    SettingsStore& st = engine().store();
    const int gate = st.getInt(keys::Publicidad);
    if (gate == code(AdvertGate::Requested)) waitForAdvert();
    if (gate == code(AdvertGate::Idle)) {
        st.setInt(keys::SaveContinuar, 1);
        // Requested at once, without the delay BolasJuego uses: there is no choice of set to
        // change here.
        st.setInt(keys::Publicidad, code(AdvertGate::Requested));
    } else if (gate == code(AdvertGate::TurnOver)) {
        // The advert may have been asked for by another set's first press,
        // which wrote its own choice: the resume plays the stored game.
        resumeSavedGame();
        st.setInt(keys::Publicidad, code(AdvertGate::GameStarting));
        IniciaPartida();
    }
}

void Inicio::resumeSavedGame() {
    SettingsStore& st = engine().store();
    // The kept upper bound doubles as the sign that a full copy exists; below 1, only the resume
    // flag is written and the current set, bounds and look stay in place.
    const bool kept = st.getInt(keys::ContinuaJuegoSelec) >= 1;
    // The keys describe one game together, so they are written as one batch and not as separate
    // settings.
    st.batch([&](SettingsStore::Batch& b) {
        b.setInt(keys::SaveContinuar, 1);
        if (!kept) return;  // a draw stored before the choice was kept with it
        b.setInt(keys::SaveNumeroBolas, st.getInt(keys::ContinuaJuegoBolas));
        b.setInt(keys::SaveBolaSelec, st.getInt(keys::ContinuaJuegoSelec));
        b.setInt(keys::SaveBolaSelecMin, st.getInt(keys::ContinuaJuegoSelecMin));
        b.setInt(keys::SaveParImpar, st.getInt(keys::ContinuaJuegoParImpar));
        b.setInt(keys::BolaColor, st.getInt(keys::ContinuaJuegoColor));
        b.setInt(keys::BolaCuston, st.getInt(keys::ContinuaJuegoCuston));
    });
}

// Writes nothing but the gate, so set, bounds and look stay as stored. The second press loads the
// scene directly, without hiding the buttons or throwing the balls.
void Inicio::RepetirPartida() {
    SettingsStore& st = engine().store();
    const int gate = st.getInt(keys::Publicidad);
    if (gate == code(AdvertGate::Requested)) waitForAdvert();
    if (gate == code(AdvertGate::Idle)) {
        st.setInt(keys::Publicidad, code(AdvertGate::Requested));
    } else if (gate == code(AdvertGate::TurnOver)) {
        st.setInt(keys::Publicidad, code(AdvertGate::GameStarting));
        engine().loadScene("juego");
    }
}

Task Inicio::RetardoPublicidadLuego(double seconds) {
    co_await wait(seconds);
    RetardoPublicidad();
}

void Inicio::RetardoPublicidad() {
    // The first of several quick presses asks for the one advert; the runs
    // the later presses left pending go with it.
    cancelSequence("RetardoPublicidad");
    engine().store().setInt(keys::Publicidad, code(AdvertGate::Requested));
}

void Inicio::IniciaPartida() {
    // Runs beside the ball throw as its own sequence, so the frames go dark while the balls fly.
    startSequence("MarcosOff", MarcosOff());
    if (miCanvas)
        for (auto& child : miCanvas->children())
            if (child->compareTag("boton")) child->setActive(false);
    startSequence("IniciaPartida", launchBallsThenPlay(engine(), pelotas, ThrownMasses::Drawn));
}

Task Inicio::MarcosOff() {
    co_await wait(kFrameInterval);
    // Frame "0" goes off after 0.1 s, "1" after 0.2 s and so on. The condition tests marcos again
    // after every wait, since the reference may have emptied while the task was suspended. A
    // missing number is skipped but still takes its 0.1 s.
    for (size_t i = 0; marcos && i < marcos->childCount(); ++i) {
        if (Object* frame = marcos->findChild(std::to_string(i))) frame->setActive(false);
        co_await wait(kFrameInterval);
    }
}

void Inicio::Loteria() {
    show(fondoModo, true);
    IdiomaTexto();
    // Unlike IniciaPartida, this takes every direct child, whatever its tag.
    if (miCanvas)
        for (auto& child : miCanvas->children()) child->setActive(false);
}

void Inicio::setLanguageTexts(int language) {
    const MenuTexts* t = MenuTexts::of(language);
    // An index without a row keeps the texts already on screen.
    if (!t) return;
    if (texBtnContinua) texBtnContinua->content = t->texBtnContinua;
    if (texBtnRepite) texBtnRepite->content = t->texBtnRepite;
    if (texColorCustom) texColorCustom->content = t->texColorCustom;
    if (texColorSelec) texColorSelec->content = t->texColorSelec;
    if (texCienBolas) texCienBolas->content = t->texCienBolas;
}

void Inicio::Idioma() {
    SettingsStore& st = engine().store();
    const int language = st.getInt(keys::SaveIdioma);
    int next = -1;
    // Index into bandera, not a language code: switching to English shows entry 2, switching to
    // Spanish entry 3.
    size_t picture = 0;
    if (language == code(Language::Spanish)) {
        next = code(Language::English);
        picture = 2;
    } else if (language == code(Language::English)) {
        next = code(Language::Spanish);
        picture = 3;
    } else {
        return;  // the two-language toggle leaves Portuguese and French alone
    }
    st.setInt(keys::SaveIdioma, next);
    // With fewer pictures than expected the old one stays, while the language and the texts still
    // change.
    if (imgBtnModo && picture < bandera.size()) imgBtnModo->picture = bandera[picture];
    setLanguageTexts(next);
}

void Inicio::IdiomaTexto() {
    const int language = engine().store().getInt(keys::SaveIdioma);
    // Portuguese and French leave both colour labels untouched. The two languages let through both
    // have a row, so the pointer below needs no null check.
    if (language != code(Language::English) && language != code(Language::Spanish)) return;
    const MenuTexts* t = MenuTexts::of(language);
    if (texColorCustom) texColorCustom->content = t->texColorCustom;
    if (texColorSelec) texColorSelec->content = t->texColorSelec;
}

// One button both opens and closes the letter panel; the animator's "panelAbc" flag tells which is
// due. A letter is in play while its EliminaLetra entry is 0.
void Inicio::BtnAjusteAbc() {
    SettingsStore& st = engine().store();
    // Finds the "ImgOff" mark of letter i by position in the panel; a missing panel, button or
    // mark gives null, which the callers skip.
    auto markOf = [this](int i) -> Object* {
        Object* button = panelBtn ? panelBtn->child(static_cast<size_t>(i)) : nullptr;
        return button ? button->findChild("ImgOff") : nullptr;
    };
    const bool open = panelAbc && panelAbc->getBool("panelAbc");
    if (!open) {
        if (panelAbc) panelAbc->setBool("panelAbc", true);
        for (int i = 0; i < kLetterCount; ++i)
            if (st.getInt(keys::EliminaLetra(i)) == 0)
                if (Object* mark = markOf(i)) mark->setActive(false);
        return;
    }
    // Counts the letters in play. The count starts from 0 because Start and each successful close
    // reset it, and a refused close has added nothing. With 25 of the 27 letters removed it
    // reaches 2 and the panel may close.
    for (int i = 0; i < kLetterCount; ++i)
        if (st.getInt(keys::EliminaLetra(i)) == 0) {
            nuBtnActivo += 1;
            if (Object* mark = markOf(i)) mark->setActive(false);
        }
    if (nuBtnActivo <= 0) {
        // A letters game needs at least one letter: the panel stays open.
        if (audError) audError->play();
        tell(NoticeTexts::of(st.getInt(keys::SaveIdioma)).oneLetter);
        return;
    }
    if (panelAbc) panelAbc->setBool("panelAbc", false);
    nuBtnActivo = 0;
}

void Inicio::describe(Reflection& r) {
    r.field("nuBtnActivo", nuBtnActivo);
    // The operation names are plain strings, so renaming a method does not rename what callers ask
    // for. A call without arguments becomes an empty string here, and 0 for the parity operations.
    r.opArgs("BolasJuego",
             [this](const Args& a) { BolasJuego(a.empty() ? std::string() : a[0].toString()); });
    r.opArgs("ParImpar75", [this](const Args& a) { ParImpar75(a.empty() ? 0 : a[0].asInt()); });
    r.opArgs("ParImpar90", [this](const Args& a) { ParImpar90(a.empty() ? 0 : a[0].asInt()); });
    r.opArgs("ParImparTeclado",
             [this](const Args& a) { ParImparTeclado(a.empty() ? 0 : a[0].asInt()); });
    r.op("Continuar", [this] { Continuar(); });
    r.op("RepetirPartida", [this] { RepetirPartida(); });
    r.op("Loteria", [this] { Loteria(); });
    r.op("Idioma", [this] { Idioma(); });
    r.op("IdiomaTexto", [this] { IdiomaTexto(); });
    r.op("BtnAjusteAbc", [this] { BtnAjusteAbc(); });
    r.op("MostrarBandera", [this] { MostrarBandera(); });
}

// The notice line aviso is not listed; tell() does without it when it is null.
void Inicio::requiredReferences(Requirements& r) const {
    r.need("btns75", btns75);
    r.need("btns90", btns90);
    r.need("fondoModo", fondoModo);
    r.need("pelotas", pelotas);
    r.need("miCanvas", miCanvas);
    r.need("marcos", marcos);
    r.need("texBtnContinua", texBtnContinua);
    r.need("texBtnRepite", texBtnRepite);
    r.need("btnContinua", btnContinua);
    r.need("btnRepite", btnRepite);
    r.need("texColorSelec", texColorSelec);
    r.need("texColorCustom", texColorCustom);
    r.need("texCienBolas", texCienBolas);
    r.need("imgBtnModo", imgBtnModo);
    r.need("tapaTecladoAbc", tapaTecladoAbc);
    r.need("panelAbc", panelAbc);
    r.need("panelBtn", panelBtn);
    r.need("audError", audError);
}

}  // namespace tombola
