#include "scenes/juego_ui.hpp"

#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "drum/speed_bombo.hpp"
#include "drum/vueltas.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/system/hall_switch.hpp"
#include "game/continuar.hpp"
#include "game/toque.hpp"
#include "scenes/control_table.hpp"
#include "scenes/panel_drivers.hpp"
#include "scenes/sound_effects.hpp"
#include "scenes/ui_factory.hpp"
#include "settings/audio_numeros.hpp"
#include "voice/canta_numeros.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

// What the game's rows are handed: the scene and its components.
struct GameCtx {
    Scene& scene;
    GameComponents c;
};
using Row = ControlRow<GameCtx>;

const Color kDark{0.2f, 0.2f, 0.3f, 1};
const Color kMenuTint{0.15f, 0.15f, 0.22f, 0.95f};

// The button panel that slides up from below, left to right as it is built.
const Row kPanel[] = {
    {"btnGiraImg",
     {1740, 960, 280, 150},
     "ui/btnGira",
     Color{0.1f, 0.45f, 0.9f, 1},
     {{{"btnGira", {}, "GO", 72, colors::green}}},
     [](GameCtx& x, Object&) { x.c.toque->BotonGirar(); },
     [](GameCtx& x, Button& b) {
         x.c.toque->btnGiraImg = &b.object();
         x.c.toque->btnGira = labelOf(b);
     }},
    // Narrow enough to keep clear of its neighbours both where it stands and
    // 40 units to the right, where a game above 90 moves it.
    {"btnAutoImg",
     {1462, 980, 170, 110},
     "ui/btnAuto",
     kDark,
     {{{"btnAuto", {1462, 995, 170, 60}, "Off", 44, colors::red},
       {"texAuto", {1462, 950, 170, 40}, "AUTO", 30}}},
     [](GameCtx& x, Object&) { x.c.toque->BotonAutomatico(); },
     [](GameCtx& x, Button& b) {
         x.c.toque->btnAutoImg = &b.object();
         x.c.toque->btnAuto = labelOf(b);
         x.c.bombo->btnAuto = &b.object();
     }},
    {"btnMenu",
     {90, 990, 130, 110},
     "ui/btnMenu",
     Color{0.25f, 0.25f, 0.3f, 1},
     {},
     [](GameCtx& x, Object&) {
         if (auto* menu = x.scene.findComponent<Continuar>()) menu->SacarMenuInicio();
     },
     [](GameCtx& x, Button& b) { x.c.toque->btnMenu = &b.object(); }},
    {"btnAtras",
     {90, 110, 130, 110},
     "ui/btnAtras",
     Color{0.6f, 0.15f, 0.15f, 1},
     {},
     [](GameCtx& x, Object&) { x.c.toque->SacarCartelReinicio(); },
     [](GameCtx& x, Button& b) { x.c.toque->btnAtras = &b.object(); }},
    {"btnAud",
     {240, 990, 130, 110},
     "ui/btnAudio",
     colors::green,
     {},
     [](GameCtx& x, Object&) { x.c.toque->AudioOnOff(); },
     [](GameCtx& x, Button& b) { x.c.toque->btnAud = &b.object(); }},
    {"btnPor2",
     {390, 990, 130, 110},
     "ui/btnPor2",
     colors::blue,
     {},
     [](GameCtx& x, Object&) { x.c.toque->BtnAudPor2(); },
     [](GameCtx& x, Button& b) { x.c.toque->btnPor2 = &b.object(); }},
};
const Row kTurns = {"btnVueltas",
                    {980, 990, 130, 110},
                    "ui/btnVueltas",
                    kDark,
                    {{{"texVueltas", {}, "2", 64}}},
                    [](GameCtx& x, Object&) { x.c.vueltas->BtnNumeroVueltas(); },
                    [](GameCtx& x, Button& b) {
                        x.c.vueltas->texVueltas = labelOf(b);
                        x.c.vueltas->scrToque = x.c.toque;
                    }};
const Row kTimeToggle = {"btnTimeSpeed",
                         {1780, 760, 200, 110},
                         "ui/tiempoOff",
                         colors::white,
                         {},
                         [](GameCtx& x, Object&) { x.c.bombo->TimeScaleOnOff(); }};
const Row kTimeShow = {
    "btnTimeShow", {1560, 110, 110, 110}, "ui/btnReloj", kDark, {}, [](GameCtx& x, Object&) {
        x.c.bombo->TimeScaleBtnAnima();
    }};

// A button of the menu column: the label keeps right of the icon at the
// button's left end, and clear of the button's right edge.
constexpr Rect menuRect(float y) { return {150, y, 240, 100}; }
constexpr Rect menuLabel(float y) { return {185, y, 150, 100}; }

// The menu buttons, hidden until the menu is opened. The read-back button
// (btnCanta) carries its own reader, added after the table.
const Row kMenu[] = {
    {"btnAtras1",
     menuRect(220),
     "ui/btnAtras",
     kMenuTint,
     {{{"tex_btnAtras1", menuLabel(220), "MENU", 30}}},
     [](GameCtx& x, Object&) { x.c.toque->SacarCartelReinicio(); },
     [](GameCtx& x, Button& b) { x.c.toque->btnAtras1 = &b.object(); }},
    {"btnManual",
     menuRect(330),
     "ui/btnManual",
     kMenuTint,
     {{{"tex_btnManual", menuLabel(330), "MANUAL", 30}}},
     [](GameCtx& x, Object&) {
         if (x.c.toque->automaticOn == 1) x.c.toque->BotonAutomatico();
     },
     [](GameCtx& x, Button& b) { x.c.toque->btnManual = &b.object(); }},
    // Automatic play's state inside its own button, under its name.
    {"btnAuto1",
     menuRect(440),
     "ui/btnAuto",
     kMenuTint,
     {{{"tex_btnAuto1", {185, 422, 150, 50}, "AUTO", 30},
       {"btnAutoTex", {185, 464, 150, 40}, "Off", 28, colors::red}}},
     [](GameCtx& x, Object&) { x.c.toque->BotonAutomatico(); },
     [](GameCtx& x, Button& b) {
         x.c.toque->btnAuto1 = &b.object();
         x.c.toque->btnAutoTex = labelOf(b, 1);
     }},
    {"btnAuto2",
     menuRect(550),
     "ui/btnAuto",
     kMenuTint,
     {{{"tex_btnAuto2", menuLabel(550), "AUTO x2", 30}}},
     [](GameCtx& x, Object&) { x.c.toque->BotonAutomatico(); },
     [](GameCtx& x, Button& b) { x.c.toque->btnAuto2 = &b.object(); }},
    {"btnAudio",
     menuRect(660),
     "ui/btnAudio",
     kMenuTint,
     {{{"tex_btnAudio", menuLabel(660), "SOUND", 30}}},
     [](GameCtx& x, Object&) { x.c.toque->AudioOnOff(); },
     [](GameCtx& x, Button& b) {
         x.c.toque->btnAudio = &b.object();
         x.c.bombo->btnAudio = &b.object();
     }},
    {"btnCanta",
     menuRect(770),
     "ui/btnCanta",
     kMenuTint,
     {{{"tex_btnCanta", menuLabel(770), "", 30}}},
     [](GameCtx& x, Object& self) {
         x.c.toque->CompruebaNumeros();
         if (auto* readBack = self.get<CantaNumeros>()) readBack->LeerNumeros();
     },
     [](GameCtx& x, Button& b) {
         x.c.toque->btnCanta = &b.object();
         x.c.bombo->btnCanta = &b.object();
     }},
    // The players' screen: a second window (or browser window) that follows
    // the game; it changes nothing in it.
    {"btnSala",
     menuRect(880),
     "ui/btnMenu",
     kMenuTint,
     {{{"tex_btnSala", menuLabel(880), "HALL", 30}}},
     [](GameCtx& x, Object&) {
         if (engine::HallSwitch* hall = x.scene.engine().hallSwitch()) hall->toggle();
     },
     [](GameCtx& x, Button& b) { x.c.toque->btnSala = &b.object(); }},
};

// The restart sign's answers.
const Row kSign[] = {
    {"btnSiReinicio",
     {760, 620, 300, 130},
     "ui/btnSi",
     colors::green,
     {{{"texSiReinicio", {}, "MENU", 48}}},
     [](GameCtx& x, Object&) { x.c.toque->OcultarReinicio(); }},
    {"btnNoReinicio",
     {1160, 620, 300, 130},
     "ui/btnNo",
     colors::red,
     {{{"texNoReinicio", {}, "X", 60}}},
     [](GameCtx& x, Object&) { x.c.toque->OcultarCartelReinicio(); }},
    {"btnRepetir",
     {960, 410, 420, 120},
     "ui/btnRepetir",
     colors::blue,
     {{{"texBtnCancel", {}, "Repeat", 52}}},
     [](GameCtx& x, Object&) { x.c.toque->RepetirPartida(); }},
};
const Row kRepeatAtEnd = {"btnFinJuego",
                          {470, 680, 420, 120},
                          "ui/btnRepetir",
                          colors::blue,
                          {{{"texBtnRepiteFin", {}, "Repeat", 52}}},
                          [](GameCtx& x, Object&) { x.c.toque->RepetirPartida(); },
                          [](GameCtx& x, Button& b) { x.c.toque->btnFinJuego = &b.object(); }};

// The volume panel's two gauges, "more" and "less" held to repeat.
struct Gauge {
    const char* image;
    const char* label;
    float y;
    const char* more;
    const char* less;
    void (AudioNumeros::*up)();
    void (AudioNumeros::*down)();
};
const Gauge kGauges[] = {
    {"ImgSlider", "VOICE", 420, "btnVozMas", "btnVozMenos", &AudioNumeros::VozMas,
     &AudioNumeros::VozMenos},
    {"ImgSliderFx", "FX", 580, "btnFxMas", "btnFxMenos", &AudioNumeros::FxMas,
     &AudioNumeros::FxMenos},
};

// The language flags, in a row above the board, clear of the last-ten panel's title.
const char* const kFlags[] = {"banderaIngles", "banderaEspain", "banderaPortu", "banderaFran"};

Image& picture(Scene& s, const std::string& name, Object* parent, Rect r, const char* pic,
               Color tint, int order) {
    auto& img = s.create(name, parent).add<Image>();
    img.rect = r;
    img.picture = pic;
    img.color = tint;
    img.order = order;
    return img;
}

void buildGauge(Scene& s, Object& volume, const Gauge& g, Ref<AudioNumeros> vol) {
    // The gauge's track, so the part above the value shows as room to grow.
    picture(s, std::string("pista_") + g.image, &volume, {555, g.y, 280, 50}, "ui/barra",
            Color{0.25f, 0.25f, 0.32f, 1}, 1);
    picture(s, g.image, &volume, {555, g.y, 280, 50}, "ui/barra", colors::green, 2);
    ui::label(s, std::string("tex_") + g.image, &volume, {330, g.y, 140, 60}, g.label, 36);
    Button& less = ui::button(s, g.less, &volume, {760, g.y, 80, 80}, "ui/menos", kDark);
    Button& more = ui::button(s, g.more, &volume, {850, g.y, 80, 80}, "ui/mas", kDark);
    ui::label(s, std::string("tex_") + g.less, &less.object(), less.rect, "\xE2\x88\x92",
              56);  // minus sign
    ui::label(s, std::string("tex_") + g.more, &more.object(), more.rect, "+", 56);
    for (const auto& held : {std::pair{&more, g.up}, std::pair{&less, g.down}}) {
        held.first->onDown.push_back([vol, press = held.second] {
            if (vol) (vol.get()->*press)();
        });
        held.first->onUp.push_back([vol] {
            if (vol) vol->SoltarBotones();
        });
    }
}

// A sliding layer with its animator, shown by `param`.
Animator& slidingLayer(Scene& s, const char* name, Object& canvas, int depth, const char* param,
                       float hiddenX, float hiddenY, double seconds) {
    auto& anim = ui::layer(s, name, &canvas, depth).add<Animator>();
    anim.setBool(param, false);
    anim.setDriver(slideLayerOnBool(param, hiddenX, hiddenY, seconds));
    return anim;
}

// A dark backing that takes the touches between a panel's buttons.
void backing(Scene& s, const char* name, Object& parent, Rect r) {
    Image& img = picture(s, name, &parent, r, "ui/cartel", Color{0.08f, 0.08f, 0.14f, 0.95f}, 0);
    img.object().add<Button>().rect = r;
}

// The volume panel: voice and effects, opened from the button panel.
void buildVolumePanel(Scene& s, Object& canvas, Object& panel) {
    Animator& volumeAnim = slidingLayer(s, "panelVolumen", canvas, 16, "volumen", -700, 0, 0.3);
    Object& volume = volumeAnim.object();
    auto& vol = volume.add<AudioNumeros>();
    backing(s, "fondoVolumen", volume, {580, 500, 660, 420});
    for (const Gauge& g : kGauges) buildGauge(s, volume, g, Ref<AudioNumeros>(&vol));
    Button& volClose =
        ui::button(s, "btnCerrarVolumen", &volume, {580, 670, 200, 70}, "ui/btnNo", colors::red);
    ui::label(s, "texCerrarVolumen", &volClose.object(), volClose.rect, "X", 44);
    volClose.onClick.push_back([a = Ref<Animator>(&volumeAnim)] {
        if (a) a->setBool("volumen", false);
    });
    Button& volOpen =
        ui::button(s, "btnVolumen", &panel, {1130, 990, 130, 110}, "ui/btnVolumen", kDark);
    ui::label(s, "texBtnVolumen", &volOpen.object(), volOpen.rect, "VOL", 40);
    volOpen.onClick.push_back([a = Ref<Animator>(&volumeAnim)] {
        if (a) a->setBool("volumen", !a->getBool("volumen"));
    });
}

// The restart sign, and the end-of-game notice with its own repeat button.
void buildRestartSign(GameCtx& ctx, Object& canvas) {
    Scene& s = ctx.scene;
    // The restart sign.
    Animator& signAnim =
        slidingLayer(s, "cartelReinicio", canvas, 20, "btnReinicio", 0, -700, 0.35);
    ctx.c.toque->cartelReinicio = &signAnim;
    backing(s, "fondoCartel", signAnim.object(), {960, 500, 900, 520});
    buildControls<GameCtx>(ctx, &signAnim.object(), kSign);

    // The end-of-game notice with its own repeat button, over the idle drum
    // so that the whole board stays in sight.
    Object& over = ui::layer(s, "texNewGame", &canvas, 15);
    ui::label(s, "texFinJuego", &over, {470, 500, 760, 140}, "GAME OVER", 110,
              Color{1, 0.85f, 0.1f, 1});
    buildControl(ctx, &over, kRepeatAtEnd);
    over.setActive(false);
}

void buildFlags(Scene& s, Object& canvas, CantaNumeros& readBack, Bombo& b) {
    // The language flags.
    Object& flags = ui::layer(s, "banderas", &canvas, 14);
    for (size_t i = 0; i < std::size(kFlags); ++i) {
        Button& flag = ui::button(s, kFlags[i], &flags,
                                  {1020.0f + 125.0f * static_cast<float>(i), 150, 110, 80},
                                  std::string("ui/") + kFlags[i]);
        flag.onClick.push_back([n = static_cast<int>(i), rb = Ref<CantaNumeros>(&readBack)] {
            if (rb) rb->CambiarIdioma(n);
        });
        readBack.btnBanderaSelec[i] = flag.object().get<Image>();
    }
    b.banderas = &flags;
    readBack.banderas = &flags;
}

}  // namespace

void buildGameUi(Scene& s, const GameComponents& c) {
    GameCtx ctx{s, c};
    Toque& t = *c.toque;
    Bombo& b = *c.bombo;
    Object& canvas = ui::layer(s, "canvasJuego", nullptr, 10);

    // The button panel slides up from below once the drum is filled.
    Object& panel = ui::layer(s, "botones", &canvas, 11);
    auto& panelAnim = panel.add<Animator>();
    panelAnim.setInteger("botones", 0);
    panelAnim.setDriver(slideLayerOnInt(
        "botones", [](int v) { return v >= 1; }, 0, 260, 0.5));
    b.aniBtnCanvas = &panelAnim;
    buildControls<GameCtx>(ctx, &panel, kPanel);
    Image& por2Icon = s.create("imgBtnPor2", t.btnPor2.get()).add<Image>();
    por2Icon.rect = {390, 990, 90, 80};
    por2Icon.order = 2;
    t.imgBtnPor2 = &por2Icon;

    // Speed and turns.
    Slider& speed = ui::slider(s, "sliderSpeed", &panel, {700, 1000, 360, 60}, SpeedBombo::kSlowest,
                               SpeedBombo::kFastest, 2.0f);
    speed.onRelease.push_back([sp = c.speed] { sp->BtnUp(); });
    speed.onValueChanged.push_back([sp = c.speed](float) { sp->MostrarValor(); });
    c.speed->sliderSpeed = &speed;
    c.speed->texSpeed = &ui::label(s, "texSpeed", &panel, {700, 952, 200, 40}, "", 34);
    buildControl(ctx, &panel, kTurns);

    // The time toggle shows on request and hides at every spin; its own
    // face is off when the scene starts.
    Animator& timeAnim = slidingLayer(s, "btnTimeScale", canvas, 12, "btnTime", 300, 0, 0.3);
    Object& timeLayer = timeAnim.object();
    buildControl(ctx, &timeLayer, kTimeToggle);
    auto& timeFace = timeLayer.add<Image>();
    timeFace.rect = {1780, 760, 90, 90};
    timeFace.picture = "ui/tiempoOff";
    timeLayer.add<SoundSource>(SoundEffects::get().click, 0.8f);
    b.btnTimeScale = &timeAnim;
    buildControl(ctx, &panel, kTimeShow);

    // The menu buttons, the read-back's reader on its own button.
    Object& menuLayer = ui::layer(s, "menuBotones", &canvas, 13);
    buildControls<GameCtx>(ctx, &menuLayer, kMenu);
    auto& readBack = t.btnCanta->add<CantaNumeros>();
    t.btnCanta->add<SoundSource>();
    t.texComprueba = &ui::label(s, "texComprueba", t.btnCanta.get(), {185, 770, 170, 100}, "Off",
                                40, colors::red);
    readBack.texComprueba = t.texComprueba;
    // Why a read-back cannot start yet, beside the menu's buttons.
    readBack.aviso = &ui::notice(s, "avisoJuego", &canvas, {640, 770, 700, 90}, 21, 40);

    buildVolumePanel(s, canvas, panel);

    buildRestartSign(ctx, canvas);

    // The draw's commitment, shown until the first ball (the game record fills it in).
    Text& commitment = ui::label(s, "texCompromiso", &canvas, {1000, 112, 900, 70}, "", 46,
                                 Color{1, 0.85f, 0.1f, 1});
    commitment.object().setActive(false);

    buildFlags(s, canvas, readBack, b);
}

}  // namespace tombola::scenes
