#include "scenes/inicio_panels.hpp"

#include <algorithm>
#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/audio/letters.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "menu/btn_abc.hpp"
#include "menu/idioma.hpp"
#include "menu/inicio.hpp"
#include "menu/teclado.hpp"
#include "menu/todos_btn_panel_letras.hpp"
#include "scenes/panel_drivers.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

// Opaque: the menu and its title do not show through a panel.
const Color kPanel{0.06f, 0.08f, 0.16f, 1.0f};
const Color kKey{0.18f, 0.2f, 0.3f, 1};

// A full-size backdrop that takes the touches no control of its panel
// took, so nothing beneath answers them.
void backdrop(Scene& s, const std::string& name, Object& parent, Rect r) {
    Object& o = s.create(name, &parent);
    auto& img = o.add<Image>();
    img.rect = r;
    img.color = kPanel;
    img.picture = "ui/cartel";
    auto& sink = o.add<Button>();
    sink.rect = r;
}

bool gateIs(Inicio& inicio, AdvertGate g) {
    return inicio.engine().store().getInt(keys::Publicidad) == code(g);
}

// Brings the menu's own controls back after the lottery panel hid them;
// the keypad, its background and the advert panel stay as they are.
void showMenu(Object& canvas, const Teclado& teclado) {
    for (auto& child : canvas.children()) {
        if (child->compareTag("fondo") || child->name() == "PanelPublicidad") continue;
        if (teclado.mTeclado == child.get()) continue;
        child->setActive(true);
    }
}

// Slides the layer of a child of the animator's object: shown while the
// boolean `param` is false (the flag panel is out while "bandera" is off).
Animator::Driver slideChildWhileOff(std::string child, std::string param, float hiddenX,
                                    double seconds) {
    return [child = std::move(child), param = std::move(param), hiddenX, seconds, at = -1.0](
               Animator& a, double dt) mutable {
        Object* o = a.object().findChild(child);
        Layer* layer = o ? o->get<Layer>() : nullptr;
        if (!layer) return;
        const double target = a.getBool(param) ? 0.0 : 1.0;
        if (at < 0) at = target;
        const double step = seconds > 0 ? dt / seconds : 1.0;
        at = target > at ? std::min(target, at + step) : std::max(target, at - step);
        layer->offsetX = hiddenX * static_cast<float>(1 - at);
        layer->shown = at > 0.0;
    };
}

}  // namespace

void pressAlphabet(Inicio& inicio, Teclado& teclado) {
    // After the advert turn this press starts the letters game; before it,
    // it records the letters and opens the keypad with its cover on.
    const bool starting = gateIs(inicio, AdvertGate::TurnOver);
    inicio.BolasJuego("27");
    if (!starting) teclado.SacarTeclado();
}

void buildLotteryPanel(Scene& s, Inicio& inicio, Teclado& teclado, Idioma& idioma) {
    Object& panel = ui::layer(s, "fondoModo", nullptr, 11);
    backdrop(s, "fondoLoteria", panel, {960, 540, 1920, 1080});
    idioma.texModo = &ui::label(s, "texModo", &panel, {960, 170, 1000, 200}, "", 84);
    Object& canvas = *inicio.miCanvas;
    Object* panelObj = &panel;

    Button& range = ui::button(s, "btnCienBolas", &panel, {660, 470, 560, 300}, "ui/btnCienBolas",
                               Color{0.15f, 0.35f, 0.85f, 1});
    Text& rangeLabel = ui::label(s, "texCienBolas", &range.object(), range.rect, "", 80);
    range.onClick.push_back([panelObj, &teclado] {
        panelObj->setActive(false);
        teclado.SacarTecladoRango();
    });
    inicio.texCienBolas = idioma.texCienBolas = &rangeLabel;

    Button& letters = ui::button(s, "btnAbcModo", &panel, {1260, 470, 560, 300}, "ui/btnAbc",
                                 Color{0.1f, 0.6f, 0.3f, 1});
    idioma.texAbc1 = &ui::label(s, "texAbc1", &letters.object(), letters.rect, "", 80);
    letters.onClick.push_back([panelObj, &inicio, &teclado] {
        panelObj->setActive(false);
        pressAlphabet(inicio, teclado);
    });

    // Resume and repeat, as on the menu: they answer only when the menu's
    // own buttons do.
    Button& resume =
        ui::button(s, "btnARecupera", &panel, {660, 790, 560, 170}, "ui/btnContinua", kKey);
    Text& resumeLabel =
        ui::label(s, "texARecupera", &resume.object(), resume.rect, "", 54, colors::grey);
    resume.onClick.push_back([panelObj, &inicio] {
        if (!inicio.btnContinua || !inicio.btnContinua->interactable) return;
        inicio.Continuar();
        if (gateIs(inicio, AdvertGate::GameStarting)) panelObj->setActive(false);
    });
    Button& repeat =
        ui::button(s, "btnARepite", &panel, {1260, 790, 560, 170}, "ui/btnRepite", kKey);
    Text& repeatLabel =
        ui::label(s, "texARepite", &repeat.object(), repeat.rect, "", 54, colors::grey);
    repeat.onClick.push_back([&inicio] {
        if (inicio.btnRepite && inicio.btnRepite->interactable) inicio.RepetirPartida();
    });
    idioma.texARecupera = &resumeLabel;
    idioma.texARepite = &repeatLabel;

    Button& close = ui::button(s, "btnCerrarModo", &panel, {1800, 110, 150, 120}, "ui/btnCerrar",
                               Color{0.6f, 0.15f, 0.15f, 1});
    close.onClick.push_back([panelObj, &canvas, &teclado] {
        panelObj->setActive(false);
        showMenu(canvas, teclado);
    });

    // The lottery button of the menu opens the panel, its resume and repeat
    // copies looking as the menu's own do.
    if (Object* open = canvas.findChild("btnLoteria"))
        open->get<Button>()->onClick.push_back(
            [&inicio, &resume, &resumeLabel, &repeat, &repeatLabel] {
                inicio.Loteria();
                if (inicio.btnContinua) resume.interactable = inicio.btnContinua->interactable;
                if (inicio.btnRepite) repeat.interactable = inicio.btnRepite->interactable;
                if (inicio.texBtnContinua) resumeLabel.color = inicio.texBtnContinua->color;
                if (inicio.texBtnRepite) repeatLabel.color = inicio.texBtnRepite->color;
            });
    inicio.fondoModo = &panel;
}

void buildLetterPanel(Scene& s, Inicio& inicio) {
    // Slides in from the right over the keypad screen.
    Object& layer = ui::layer(s, "panelAbc", nullptr, 14);
    auto& slide = layer.add<Animator>();
    slide.setBool("panelAbc", false);
    slide.setDriver(slideLayerOnBool("panelAbc", 1100, 0, 0.4));
    inicio.panelAbc = &slide;
    backdrop(s, "fondoPanelAbc", layer, {1390, 560, 980, 1000});

    Object& node = s.create("panelBtn", &layer);
    auto& all = node.add<TodosBtnPanelLetras>();
    constexpr int kColumns = 7;
    for (int i = 0; i < kLetterCount; ++i) {
        const Rect r{1000 + 130.0f * static_cast<float>(i % kColumns),
                     180 + 135.0f * static_cast<float>(i / kColumns), 116, 116};
        Button& b = ui::button(s, std::to_string(i), &node, r, "ui/letra", kKey);
        ui::label(s, "texLetra", &b.object(), r, std::string(Letters::display(i)), 68);
        auto& off = s.create("ImgOff", &b.object()).add<Image>();
        off.rect = r;
        off.picture = "ui/letraOff";
        off.color = Color{0.8f, 0.1f, 0.1f, 0.65f};
        off.order = 3;
        off.object().setActive(false);
        auto& letter = b.object().add<BtnAbc>();
        b.onClick.push_back([&letter] { letter.BtnOnOff(); });
    }
    inicio.panelBtn = &node;

    Button& on = ui::button(s, "btnTodasOn", &layer, {1130, 820, 360, 120}, "ui/btnTodas",
                            Color{0.1f, 0.6f, 0.2f, 1});
    ui::label(s, "texTodasOn", &on.object(), on.rect, "+ A-Z", 56);
    on.onClick.push_back([&all] { all.TodasOn(); });
    Button& off = ui::button(s, "btnTodasOf", &layer, {1650, 820, 360, 120}, "ui/btnTodas",
                             Color{0.6f, 0.15f, 0.15f, 1});
    ui::label(s, "texTodasOf", &off.object(), off.rect, "- A-Z", 56);
    off.onClick.push_back([&all] { all.TodasOf(); });
    Button& done = ui::button(s, "btnCerrarAbc", &layer, {1390, 970, 360, 120}, "ui/btnEmpezar",
                              Color{0.1f, 0.45f, 0.8f, 1});
    ui::label(s, "texCerrarAbc", &done.object(), done.rect, "OK", 64);
    done.onClick.push_back([&inicio] { inicio.BtnAjusteAbc(); });
}

void buildFlagPanel(Scene& s, Object& canvas, Idioma& idioma) {
    // The flag of the language in use; touching it brings out the four.
    Button& flag = ui::button(s, "banderas", &canvas, {110, 105, 140, 100}, "ui/banderaIngles");
    flag.object().setTag("boton");
    auto& anim = flag.object().add<Animator>();
    flag.onClick.push_back([&idioma] { idioma.SacarBanderas(); });
    idioma.banderas = &anim;
    idioma.sprBandera = {"ui/banderaIngles", "ui/banderaEspain", "ui/banderaPortu",
                         "ui/banderaFran"};

    Object& panel = ui::layer(s, "panelBanderas", &flag.object(), 15);
    anim.setDriver(slideChildWhileOff("panelBanderas", "bandera", -300, 0.3));
    const char* names[] = {"banderaIngles", "banderaEspain", "banderaPortu", "banderaFran"};
    for (int i = 0; i < kLanguageCount; ++i) {
        Button& b =
            ui::button(s, names[i], &panel, {110, 220 + 115.0f * static_cast<float>(i), 130, 95},
                       idioma.sprBandera[static_cast<size_t>(i)]);
        // Picking a flag sets the language and tucks the panel away.
        b.onClick.push_back([&idioma, i] {
            idioma.OcultarBanderas(i);
            idioma.SacarBanderas();
        });
    }
}

}  // namespace tombola::scenes
