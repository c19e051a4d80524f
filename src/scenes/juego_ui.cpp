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
#include "settings/audio_numeros.hpp"
#include "game/toque.hpp"
#include "voice/canta_numeros.hpp"
#include "scenes/panel_drivers.hpp"
#include "scenes/sound_effects.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

using namespace engine;

void buildGameUi(Scene& s, const GameComponents& c) {
    Toque& t = *c.toque;
    Bombo& b = *c.bombo;
    const SoundEffects& fx = SoundEffects::get();
    Object& canvas = ui::layer(s, "canvasJuego", nullptr, 10);

    // The button panel slides up from below once the drum is filled.
    Object& panel = ui::layer(s, "botones", &canvas, 11);
    auto& panelAnim = panel.add<Animator>();
    panelAnim.setInteger("botones", 0);
    panelAnim.setDriver(slideLayerOnInt("botones", [](int v) { return v >= 1; }, 0, 260, 0.5));
    b.aniBtnCanvas = &panelAnim;

    Button& spin = ui::button(s, "btnGiraImg", &panel, {1740, 960, 280, 150}, "ui/btnGira", Color{0.1f, 0.45f, 0.9f, 1});
    spin.onClick.push_back([&t] { t.BotonGirar(); });
    t.btnGiraImg = &spin.object();
    t.btnGira = &ui::label(s, "btnGira", &spin.object(), {1740, 960, 280, 150}, "GO", 72, colors::green);

    // Narrow enough to keep clear of its neighbours both where it stands and
    // 40 units to the right, where a game above 90 moves it.
    Button& autoBtn = ui::button(s, "btnAutoImg", &panel, {1462, 980, 170, 110}, "ui/btnAuto", Color{0.2f, 0.2f, 0.3f, 1});
    autoBtn.onClick.push_back([&t] { t.BotonAutomatico(); });
    t.btnAutoImg = &autoBtn.object();
    t.btnAuto = &ui::label(s, "btnAuto", &autoBtn.object(), {1462, 995, 170, 60}, "Off", 44, colors::red);
    ui::label(s, "texAuto", &autoBtn.object(), {1462, 950, 170, 40}, "AUTO", 30);
    b.btnAuto = &autoBtn.object();

    Button& menu = ui::button(s, "btnMenu", &panel, {90, 990, 130, 110}, "ui/btnMenu", Color{0.25f, 0.25f, 0.3f, 1});
    menu.onClick.push_back([c = Ref<Continuar>(c.continuar)] {
        if (c) c->SacarMenuInicio();
    });
    t.btnMenu = &menu.object();

    Button& back = ui::button(s, "btnAtras", &panel, {90, 110, 130, 110}, "ui/btnAtras", Color{0.6f, 0.15f, 0.15f, 1});
    back.onClick.push_back([&t] { t.SacarCartelReinicio(); });
    t.btnAtras = &back.object();

    Button& sound = ui::button(s, "btnAud", &panel, {240, 990, 130, 110}, "ui/btnAudio", colors::green);
    sound.onClick.push_back([&t] { t.AudioOnOff(); });
    t.btnAud = &sound.object();

    Button& por2 = ui::button(s, "btnPor2", &panel, {390, 990, 130, 110}, "ui/btnPor2", colors::blue);
    por2.onClick.push_back([&t] { t.BtnAudPor2(); });
    t.btnPor2 = &por2.object();
    Object& por2Icon = s.create("imgBtnPor2", &por2.object());
    auto& icon = por2Icon.add<Image>();
    icon.rect = {390, 990, 90, 80};
    icon.order = 2;
    t.imgBtnPor2 = &icon;

    // Speed and turns.
    Slider& speed = ui::slider(s, "sliderSpeed", &panel, {700, 1000, 360, 60}, SpeedBombo::kSlowest,
                               SpeedBombo::kFastest, 2.0f);
    speed.onRelease.push_back([sp = c.speed] { sp->BtnUp(); });
    speed.onValueChanged.push_back([sp = c.speed](float) { sp->MostrarValor(); });
    c.speed->sliderSpeed = &speed;
    c.speed->texSpeed = &ui::label(s, "texSpeed", &panel, {700, 952, 200, 40}, "", 34);
    Button& turns = ui::button(s, "btnVueltas", &panel, {980, 990, 130, 110}, "ui/btnVueltas", Color{0.2f, 0.2f, 0.3f, 1});
    turns.onClick.push_back([v = c.vueltas] { v->BtnNumeroVueltas(); });
    c.vueltas->texVueltas = &ui::label(s, "texVueltas", &turns.object(), {980, 990, 130, 110}, "2", 64);
    c.vueltas->scrToque = &t;

    // The time toggle shows on request and hides at every spin.
    Object& timeLayer = ui::layer(s, "btnTimeScale", &canvas, 12);
    auto& timeAnim = timeLayer.add<Animator>();
    timeAnim.setBool("btnTime", false);
    timeAnim.setDriver(slideLayerOnBool("btnTime", 300, 0, 0.3));
    Button& timeBtn = ui::button(s, "btnTimeSpeed", &timeLayer, {1780, 760, 200, 110}, "ui/tiempoOff");
    timeBtn.onClick.push_back([&b] { b.TimeScaleOnOff(); });
    // The toggle's own face: off when the scene starts.
    auto& timeFace = timeLayer.add<Image>();
    timeFace.rect = {1780, 760, 90, 90};
    timeFace.picture = "ui/tiempoOff";
    timeLayer.add<SoundSource>(fx.click, 0.8f);
    b.btnTimeScale = &timeAnim;
    Button& timeShow = ui::button(s, "btnTimeShow", &panel, {1560, 110, 110, 110}, "ui/btnReloj", Color{0.2f, 0.2f, 0.3f, 1});
    timeShow.onClick.push_back([&b] { b.TimeScaleBtnAnima(); });

    // The menu buttons, hidden until the menu is opened.
    Object& menuLayer = ui::layer(s, "menuBotones", &canvas, 13);
    auto menuButton = [&](const char* name, float y, const char* picture, const char* text) -> Button& {
        Button& mb = ui::button(s, name, &menuLayer, {150, y, 240, 100}, picture, Color{0.15f, 0.15f, 0.22f, 0.95f});
        // The label keeps right of the icon at the button's left end, and
        // clear of the button's right edge.
        ui::label(s, std::string("tex_") + name, &mb.object(), {185, y, 150, 100}, text, 30);
        return mb;
    };
    Button& back1 = menuButton("btnAtras1", 220, "ui/btnAtras", "MENU");
    back1.onClick.push_back([&t] { t.SacarCartelReinicio(); });
    Button& manual = menuButton("btnManual", 330, "ui/btnManual", "MANUAL");
    manual.onClick.push_back([&t] {
        if (t.automaticOn == 1) t.BotonAutomatico();
    });
    Button& auto1 = menuButton("btnAuto1", 440, "ui/btnAuto", "AUTO");
    auto1.onClick.push_back([&t] { t.BotonAutomatico(); });
    Button& auto2 = menuButton("btnAuto2", 550, "ui/btnAuto", "AUTO x2");
    auto2.onClick.push_back([&t] { t.BotonAutomatico(); });
    Button& audio = menuButton("btnAudio", 660, "ui/btnAudio", "SOUND");
    audio.onClick.push_back([&t] { t.AudioOnOff(); });
    Button& canta = menuButton("btnCanta", 770, "ui/btnCanta", "");
    auto& readBack = canta.object().add<CantaNumeros>();
    canta.object().add<SoundSource>();
    canta.onClick.push_back([&t, rb = Ref<CantaNumeros>(&readBack)] {
        t.CompruebaNumeros();
        if (rb) rb->LeerNumeros();
    });
    // The players' screen: a second window (or browser window) that follows
    // the game; it changes nothing in it.
    Button& hallBtn = menuButton("btnSala", 880, "ui/btnMenu", "HALL");
    hallBtn.onClick.push_back([&s] {
        if (engine::HallSwitch* hall = s.engine().hallSwitch()) hall->toggle();
    });
    t.btnSala = &hallBtn.object();
    t.texComprueba = &ui::label(s, "texComprueba", &canta.object(), {185, 770, 170, 100}, "Off", 40, colors::red);
    readBack.texComprueba = t.texComprueba;
    // Why a read-back cannot start yet, beside the menu's buttons.
    readBack.aviso = &ui::notice(s, "avisoJuego", &canvas, {640, 770, 700, 90}, 21, 40);
    t.btnAtras1 = &back1.object();
    t.btnManual = &manual.object();
    t.btnAuto1 = &auto1.object();
    t.btnAuto2 = &auto2.object();
    t.btnAudio = &audio.object();
    t.btnCanta = &canta.object();
    // Automatic play's state inside its own button, under its name.
    if (Object* name = auto1.object().findChild("tex_btnAuto1"))
        if (auto* label = name->get<Text>()) label->rect = {185, 422, 150, 50};
    t.btnAutoTex = &ui::label(s, "btnAutoTex", &auto1.object(), {185, 464, 150, 40}, "Off", 28, colors::red);
    b.btnAudio = t.btnAudio;
    b.btnCanta = t.btnCanta;

    // The volume panel: voice and effects, "more" and "less" held to repeat.
    Object& volume = ui::layer(s, "panelVolumen", &canvas, 16);
    auto& volumeAnim = volume.add<Animator>();
    volumeAnim.setBool("volumen", false);
    volumeAnim.setDriver(slideLayerOnBool("volumen", -700, 0, 0.3));
    auto& vol = volume.add<AudioNumeros>();
    auto& volBack = s.create("fondoVolumen", &volume).add<Image>();
    volBack.rect = {580, 500, 660, 420};
    volBack.picture = "ui/cartel";
    volBack.color = Color{0.08f, 0.08f, 0.14f, 0.95f};
    struct Gauge {
        const char* image;
        const char* label;
        float y;
        const char* more;
        const char* less;
        void (AudioNumeros::*up)();
        void (AudioNumeros::*down)();
    };
    const Gauge gauges[] = {{"ImgSlider", "VOICE", 420, "btnVozMas", "btnVozMenos", &AudioNumeros::VozMas,
                             &AudioNumeros::VozMenos},
                            {"ImgSliderFx", "FX", 580, "btnFxMas", "btnFxMenos", &AudioNumeros::FxMas,
                             &AudioNumeros::FxMenos}};
    Ref<AudioNumeros> volRef(&vol);
    for (const Gauge& g : gauges) {
        // The gauge's track, so the part above the value shows as room to grow.
        auto& track = s.create(std::string("pista_") + g.image, &volume).add<Image>();
        track.rect = {555, g.y, 280, 50};
        track.picture = "ui/barra";
        track.color = Color{0.25f, 0.25f, 0.32f, 1};
        track.order = 1;
        auto& img = s.create(g.image, &volume).add<Image>();
        img.rect = {555, g.y, 280, 50};
        img.picture = "ui/barra";
        img.color = colors::green;
        img.order = 2;
        ui::label(s, std::string("tex_") + g.image, &volume, {330, g.y, 140, 60}, g.label, 36);
        Button& less = ui::button(s, g.less, &volume, {760, g.y, 80, 80}, "ui/menos", Color{0.2f, 0.2f, 0.3f, 1});
        Button& more = ui::button(s, g.more, &volume, {850, g.y, 80, 80}, "ui/mas", Color{0.2f, 0.2f, 0.3f, 1});
        ui::label(s, std::string("tex_") + g.less, &less.object(), less.rect, "\xE2\x88\x92", 56);  // minus sign
        ui::label(s, std::string("tex_") + g.more, &more.object(), more.rect, "+", 56);
        for (const auto& held : {std::pair{&more, g.up}, std::pair{&less, g.down}}) {
            Button* button = held.first;
            button->onDown.push_back([volRef, press = held.second] {
                if (volRef) (volRef.get()->*press)();
            });
            button->onUp.push_back([volRef] {
                if (volRef) volRef->SoltarBotones();
            });
        }
    }
    Button& volClose = ui::button(s, "btnCerrarVolumen", &volume, {580, 670, 200, 70}, "ui/btnNo", colors::red);
    ui::label(s, "texCerrarVolumen", &volClose.object(), volClose.rect, "X", 44);
    volClose.onClick.push_back([a = Ref<Animator>(&volumeAnim)] {
        if (a) a->setBool("volumen", false);
    });
    Button& volOpen = ui::button(s, "btnVolumen", &panel, {1130, 990, 130, 110}, "ui/btnVolumen",
                                 Color{0.2f, 0.2f, 0.3f, 1});
    ui::label(s, "texBtnVolumen", &volOpen.object(), volOpen.rect, "VOL", 40);
    volOpen.onClick.push_back([a = Ref<Animator>(&volumeAnim)] {
        if (a) a->setBool("volumen", !a->getBool("volumen"));
    });

    // The restart sign.
    Object& sign = ui::layer(s, "cartelReinicio", &canvas, 20);
    auto& signAnim = sign.add<Animator>();
    signAnim.setBool("btnReinicio", false);
    signAnim.setDriver(slideLayerOnBool("btnReinicio", 0, -700, 0.35));
    t.cartelReinicio = &signAnim;
    Object& signBack = s.create("fondoCartel", &sign);
    auto& signImg = signBack.add<Image>();
    signImg.rect = {960, 500, 900, 520};
    signImg.picture = "ui/cartel";
    signImg.color = Color{0.08f, 0.08f, 0.14f, 0.95f};
    Button& yes = ui::button(s, "btnSiReinicio", &sign, {760, 620, 300, 130}, "ui/btnSi", colors::green);
    yes.onClick.push_back([&t] { t.OcultarReinicio(); });
    ui::label(s, "texSiReinicio", &yes.object(), {760, 620, 300, 130}, "MENU", 48);
    Button& no = ui::button(s, "btnNoReinicio", &sign, {1160, 620, 300, 130}, "ui/btnNo", colors::red);
    no.onClick.push_back([&t] { t.OcultarCartelReinicio(); });
    ui::label(s, "texNoReinicio", &no.object(), {1160, 620, 300, 130}, "X", 60);
    Button& again = ui::button(s, "btnRepetir", &sign, {960, 410, 420, 120}, "ui/btnRepetir", colors::blue);
    again.onClick.push_back([&t] { t.RepetirPartida(); });
    ui::label(s, "texBtnCancel", &again.object(), {960, 410, 420, 120}, "Repeat", 52);

    // The end-of-game notice with its own repeat button, over the idle drum
    // so that the whole board stays in sight.
    Object& over = ui::layer(s, "texNewGame", &canvas, 15);
    ui::label(s, "texFinJuego", &over, {470, 500, 760, 140}, "GAME OVER", 110, Color{1, 0.85f, 0.1f, 1});
    Button& againEnd = ui::button(s, "btnFinJuego", &over, {470, 680, 420, 120}, "ui/btnRepetir", colors::blue);
    againEnd.onClick.push_back([&t] { t.RepetirPartida(); });
    ui::label(s, "texBtnRepiteFin", &againEnd.object(), {470, 680, 420, 120}, "Repeat", 52);
    t.btnFinJuego = &againEnd.object();
    over.setActive(false);

    // The draw's commitment, shown until the first ball (the game record fills it in).
    Text& commitment = ui::label(s, "texCompromiso", &canvas, {1000, 112, 900, 70}, "", 46, Color{1, 0.85f, 0.1f, 1});
    commitment.object().setActive(false);

    // The language flags.
    Object& flags = ui::layer(s, "banderas", &canvas, 14);
    const char* flagNames[] = {"banderaIngles", "banderaEspain", "banderaPortu", "banderaFran"};
    for (int i = 0; i < 4; ++i) {
        // In a row above the board, clear of the last-ten panel's title.
        Button& flag = ui::button(s, flagNames[i], &flags, {1020.0f + 125.0f * static_cast<float>(i), 150, 110, 80},
                                  std::string("ui/") + flagNames[i]);
        flag.onClick.push_back([i, rb = Ref<CantaNumeros>(&readBack)] {
            if (rb) rb->CambiarIdioma(i);
        });
        readBack.btnBanderaSelec[static_cast<size_t>(i)] = flag.object().get<Image>();
    }
    b.banderas = &flags;
    readBack.banderas = &flags;

}

}  // namespace tombola::scenes
