#include "scenes/inicio_scene.hpp"

#include <string>

#include "core/codes.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/bodies/collider.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/engine.hpp"
#include "menu/idioma.hpp"
#include "menu/inicio.hpp"
#include "menu/start_prompt.hpp"
#include "menu/teclado.hpp"
#include "scenes/control_table.hpp"
#include "scenes/inicio_colour.hpp"
#include "scenes/inicio_help.hpp"
#include "scenes/inicio_keypad.hpp"
#include "scenes/inicio_panels.hpp"
#include "scenes/inicio_screen_layout.hpp"
#include "scenes/juego_scene.hpp"
#include "scenes/layout_kit.hpp"
#include "scenes/saving_notice.hpp"
#include "scenes/sound_effects.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

constexpr int kDecorativeBalls = 12;
// The balls rest in a row along the bottom of the camera's view.
constexpr float kBallRadius = kDecorativeBallRadius;
constexpr float kFloorTop = kDecorativeFloorTop;

// Opaque: nothing of the menu shows through the keypad screen.
const Color kPanelDark{0.06f, 0.08f, 0.16f, 1.0f};
const Color kFrameGold{0.95f, 0.78f, 0.25f, 0.9f};

// The decorative balls on a floor, and the camera that sees them under the
// menu. Kinematic while the menu is shown; a start throws them up.
Object& buildBalls(Scene& s) {
    Object& cam = s.create("camaraMenu");
    cam.add<Camera>();
    cam.setLocalPosition({0, 0, -14});

    Object& floor = s.create("suelo");
    floor.setLocalPosition({0, kFloorTop - 0.5f, 0});
    auto& floorShape = floor.add<Collider>(ShapeDesc::box({14, 0.5f, 4}));
    floorShape.friction = 0.4f;
    floorShape.restitution = 0.4f;

    Object& pelotas = s.create("pelotas");
    for (int i = 0; i < kDecorativeBalls; ++i) {
        Object& ball = s.create("pelota" + std::to_string(i), &pelotas);
        ball.setTag("bola");
        ball.setLocalPosition({-5.5f + static_cast<float>(i), kFloorTop + kBallRadius, 0});
        auto& rb = ball.add<RigidBody>(45.0f);
        rb.setKinematic(true);
        auto& shape = ball.add<Collider>(ShapeDesc::sphere(kBallRadius));
        shape.friction = 0.3f;
        shape.restitution = 0.5f;
    }
    return pelotas;
}

// Frames around the menu's button groups; they go out one by one at a start.
Object& buildFrames(Scene& s) {
    Object& marcos = ui::layer(s, "marcos", nullptr, 6);
    const Rect frames[] = {
        {520, 420, 440, 300}, {960, 420, 440, 300}, {1400, 420, 440, 300},
        {520, 830, 440, 210}, {960, 830, 440, 210}, {1400, 830, 440, 210},
    };
    int i = 0;
    for (const Rect& r : frames) {
        auto& img = s.create(std::to_string(i++), &marcos).add<Image>();
        img.rect = r;
        img.picture = "ui/marco";
        img.color = kFrameGold;
    }
    return marcos;
}

// What the menu's rows are handed: the scene and the menu's components.
struct MenuCtx {
    Scene& scene;
    Inicio& inicio;
    Teclado& teclado;
    Idioma& idioma;
};
using Row = ControlRow<MenuCtx>;

const Color kDarkButton{0.2f, 0.2f, 0.3f, 1};

// The ball sets and the alphabet. A ball-set button is its set with all
// numbers: after the advert it starts that game even when the stored parity
// is an older one (a resume asked for first leaves the last game's parity in
// the store).
const Row kSets[] = {
    {"btn75",
     {520, 420, 400, 260},
     "ui/btn75",
     Color{0.85f, 0.2f, 0.2f, 1},
     {{{"tex75", {}, "75", 160}}},
     [](MenuCtx& x, Object&) { x.inicio.ParImpar75(code(Parity::All)); },
     nullptr,
     "boton"},
    {"btn90",
     {960, 420, 400, 260},
     "ui/btn90",
     Color{0.15f, 0.35f, 0.85f, 1},
     {{{"tex90", {}, "90", 160}}},
     [](MenuCtx& x, Object&) { x.inicio.ParImpar90(code(Parity::All)); },
     nullptr,
     "boton"},
    {"abc",
     {1400, 420, 400, 260},
     "ui/btnAbc",
     Color{0.1f, 0.6f, 0.3f, 1},
     {{{"texAbc", {}, "", 72}}},
     [](MenuCtx& x, Object&) { pressAlphabet(x.inicio, x.teclado); },
     [](MenuCtx& x, Button& b) {
         x.idioma.texAbc = labelOf(b);
         x.teclado.abc = &b.object();
     },
     "boton"},
};

// The lottery mode, and resuming or repeating the last game (greyed until
// there is one).
const Row kLastGame[] = {
    // The label keeps clear of the language flag in the button's corner.
    {"btnLoteria",
     {520, 830, 400, 170},
     "ui/btnLoteria",
     Color{0.55f, 0.25f, 0.7f, 1},
     {{{"texLoteria", {505, 845, 330, 140}, "", 54}}},
     nullptr,
     [](MenuCtx& x, Button& b) {
         x.idioma.texLoteria = labelOf(b);
         auto& modeImg = x.scene.create("imgBtnModo", &b.object()).add<Image>();
         modeImg.rect = {680, 775, 56, 38};
         modeImg.order = 3;
         modeImg.picture = "ui/banderaIngles";
         x.inicio.imgBtnModo = &modeImg;
         x.inicio.bandera = {"ui/banderaIngles", "ui/banderaEspain", "ui/banderaIngles",
                             "ui/banderaEspain"};
     },
     "boton"},
    {"btnContinua",
     {960, 830, 400, 170},
     "ui/btnContinua",
     kDarkButton,
     {{{"texBtnContinua", {}, "", 54, colors::grey}}},
     [](MenuCtx& x, Object&) { x.inicio.Continuar(); },
     [](MenuCtx& x, Button& b) {
         b.interactable = false;
         x.inicio.btnContinua = &b;
         x.inicio.texBtnContinua = x.idioma.texBtnContinua = labelOf(b);
     },
     "boton"},
    {"btnRepite",
     {1400, 830, 400, 170},
     "ui/btnRepite",
     kDarkButton,
     {{{"texBtnRepite", {}, "", 54, colors::grey}}},
     [](MenuCtx& x, Object&) { x.inicio.RepetirPartida(); },
     [](MenuCtx& x, Button& b) {
         b.interactable = false;
         x.inicio.btnRepite = &b;
         x.inicio.texBtnRepite = x.idioma.texBtnRepite = labelOf(b);
     },
     "boton"},
};

// The top row: letter calling (B-I-N-G-O before each number), the games on
// record and help (the help menu binds to its button when it is built).
const Row kTopRow[] = {
    // The label keeps to the left of the indicator at the button's right end.
    {"btnLetras",
     {360, 105, 260, 100},
     "ui/letrasOff",
     kDarkButton,
     {{{"texLetras", {340, 105, 200, 100}, "B-I-N-G-O", 38}}},
     [](MenuCtx& x, Object&) { x.idioma.AudTextoBolas(); },
     [](MenuCtx& x, Button& b) {
         auto& indicator = x.scene.create("banderaLetra", &b.object()).add<Image>();
         indicator.rect = {462, 105, 30, 30};
         indicator.picture = "ui/luzLetrasOff";
         indicator.order = 3;
         x.idioma.btnLetras = b.object().get<Image>();
         x.idioma.banderaLetra = &indicator;
         x.idioma.btnLetrasOn = "ui/letrasOn";
         x.idioma.btnLetrasOff = "ui/letrasOff";
         x.idioma.luzLetrasOn = "ui/luzLetrasOn";
         x.idioma.luzLetrasOff = "ui/luzLetrasOff";
     },
     "boton"},
    {"btnHistorial",
     {1530, 105, 260, 100},
     "ui/btnHistorial",
     kDarkButton,
     {{{"texHistorial", {}, "", 40}}},
     [](MenuCtx& x, Object&) { x.scene.engine().loadScene("historial"); },
     [](MenuCtx& x, Button& b) { x.idioma.texHistorial = labelOf(b); },
     "boton"},
    // Small enough for the longest label ("AIDEZ-MOI") to keep off the edges.
    {"btnAyuda",
     {1790, 105, 200, 100},
     "ui/btnAyuda",
     kDarkButton,
     {{{"texAyuda", {}, "", 32}}},
     nullptr,
     [](MenuCtx& x, Button& b) {
         x.idioma.texAyuda = labelOf(b);
         buildHelpPanel(x.scene, b);
     },
     "boton"},
};

// The parity groups: all, even and odd numbers of 75 or of 90.
const char* const kParityLabels[] = {"1,2,3", "2,4,6", "1,3,5"};
const char* const kParityNames[] = {"btnTodas", "btnPares", "btnImpares"};

template <class Call>
Object& parityGroup(Scene& s, Object& holder, const std::string& name, float x, Call call) {
    Object& group = s.create(name, &holder);
    group.add<SoundSource>(SoundEffects::get().click, 1.0f);
    for (int i = 0; i < 3; ++i) {
        Rect r{x + 135.0f * static_cast<float>(i - 1), 630, 125, 100};
        Button& b = ui::button(s, std::string(kParityNames[i]) + name.substr(4), &group, r,
                               "ui/btnParidad", kDarkButton);
        ui::label(s, "tex" + b.object().name(), &b.object(), r, kParityLabels[i], 38);
        b.onClick.push_back([&group, call, i] {
            if (auto* click = group.get<SoundSource>()) click->play();
            call(i);
        });
    }
    return group;
}

// The keypad screen: its background covers the menu and takes the touches
// that miss the keypad, so no menu button answers through it.
void buildKeypadScreen(Scene& s, Object& canvas, Teclado& teclado) {
    Object& fondo = s.create("fondo", &canvas);
    fondo.setTag("fondo");
    auto& fondoImg = fondo.add<Image>();
    fondoImg.rect = {960, 540, 1920, 1080};
    fondoImg.color = kPanelDark;
    fondoImg.order = 6;
    auto& fondoSink = fondo.add<Button>();
    fondoSink.rect = fondoImg.rect;
    fondoSink.order = 6;
    fondo.setActive(false);
    Object& mTeclado = ui::layer(s, "mTeclado", &canvas, 12);
    mTeclado.setTag("boton");
    mTeclado.add<SoundSource>(SoundEffects::get().click, 0.2f);
    teclado.mTeclado = &mTeclado;
    teclado.fondo = &fondo;
}

}  // namespace

void buildInicioScene(Scene& s) {
    const SoundEffects& fx = SoundEffects::get();
    Object& pelotas = buildBalls(s);
    Object& marcos = buildFrames(s);

    Object& title = ui::layer(s, "titulo", nullptr, 5);
    ui::label(s, "texTitulo", &title, {960, 170, 900, 140}, "TOMBOLA", 120, kFrameGold);

    // Components, in start order. Their references are set below, before
    // anything starts.
    addAdvertController(s);
    addConnectionNotice(s);
    addSavingNotice(s);
    Object& inicioObj = s.create("inicio");
    auto& inicio = inicioObj.add<Inicio>();
    inicioObj.add<SoundSource>(fx.launch, 1.0f);
    Object& errorObj = s.create("audError");
    auto& error = errorObj.add<SoundSource>(fx.error, 1.0f);

    // The menu canvas. The keypad's component sits on it: its children are
    // the menu's buttons (tag "boton"), the keypad background (tag "fondo")
    // and the advert panel.
    Object& canvas = ui::layer(s, "miCanvas", nullptr, 10);
    auto& teclado = canvas.add<Teclado>();
    auto& idioma = s.create("idioma").add<Idioma>();

    MenuCtx ctx{s, inicio, teclado, idioma};
    buildControls<MenuCtx>(ctx, &canvas, kSets);

    // The parity groups, shown after a first press on their set. One holder
    // keeps them out of the canvas's direct children, so going back from the
    // keypad does not show a group that was never chosen.
    Object& parity = s.create("grupoParidad", &canvas);
    parity.setTag("boton");
    inicio.btns75 =
        &parityGroup(s, parity, "btns75", 520, [&inicio](int v) { inicio.ParImpar75(v); });
    inicio.btns90 =
        &parityGroup(s, parity, "btns90", 960, [&inicio](int v) { inicio.ParImpar90(v); });

    buildControls<MenuCtx>(ctx, &canvas, kLastGame);
    buildFlagPanel(s, canvas, idioma);
    // A language picked on the flags shows on the lottery-mode button too.
    for (const char* flag : {"banderaIngles", "banderaEspain", "banderaPortu", "banderaFran"})
        if (Object* o = s.find(flag))
            if (auto* b = o->get<Button>())
                b->onClick.push_back([&inicio] { inicio.MostrarBandera(); });
    buildControls<MenuCtx>(ctx, &canvas, kTopRow);

    // The advert panel keeps its place on the canvas; it is not shown.
    Object& advertPanel = s.create("PanelPublicidad", &canvas);
    advertPanel.add<Image>().rect = {960, 60, 1280, 110};
    advertPanel.setActive(false);

    buildKeypadScreen(s, canvas, teclado);
    teclado.banderas = s.find("banderas");
    teclado.pelotas = &pelotas;
    teclado.audError = &error;
    buildKeypad(s, *teclado.mTeclado, teclado, inicio);
    buildColourScreen(s);
    idioma.texColorCustom = inicio.texColorCustom;
    idioma.texColorSelec = inicio.texColorSelec;
    idioma.texDesde = teclado.texBolasDesdeN;
    idioma.texHasta = teclado.texBolasN;

    inicio.pelotas = &pelotas;
    inicio.miCanvas = &canvas;
    inicio.marcos = &marcos;
    inicio.audError = &error;
    inicio.tapaTecladoAbc = teclado.tapaTecladoAbc;

    buildLotteryPanel(s, inicio, teclado, idioma);
    buildLetterPanel(s, inicio);

    // Why a press did nothing, and the prompt for the start press after the
    // advert: one line at the foot, over every panel of the menu.
    FlashNotice& notice = ui::notice(s, "avisoMenu", nullptr, {960, 1040, 1000, 72}, 30, 42);
    inicio.aviso = &notice;
    teclado.aviso = &notice;
    notice.object().add<StartPrompt>().aviso = &notice;
    installLayout(s, layOutInicio);
}

}  // namespace tombola::scenes
