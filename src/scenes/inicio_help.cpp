/*
 * Builds the help panel as a layer of its own and connects it to a button the caller already has.
 * The Ayuda component opens and closes it, while the animator's driver moves the layer according
 * to the "ayuda" bool. The links and the close button come from one table whose actions all run on
 * that same component.
 */
#include "scenes/inicio_help.hpp"

#include "adverts/ayuda.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/config/app_config.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "scenes/panel_drivers.hpp"
#include "scenes/sound_effects.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

using namespace engine;

void buildHelpPanel(Scene& s, Button& helpButton) {
    Object& panel = ui::layer(s, "panelAyuda", nullptr, 30);
    auto& slide = panel.add<Animator>();
    // The driver below reads the bool by this same name, so the two strings must match. False
    // makes the panel start closed; the layer itself is not deactivated here.
    slide.setBool("ayuda", false);
    slide.setDriver(slideLayerOnBool("ayuda", 700, 0, 0.35));
    panel.add<SoundSource>(SoundEffects::get().click, 1.0f);
    auto& help = panel.add<Ayuda>();
    // The help button comes from the caller and may outlive this panel, so each handler holds a
    // Ref and tests it before use.
    Ref<Ayuda> h(&help);
    helpButton.onClick.push_back([h] {
        if (h) h->SacarMenu();
    });

    auto& back = s.create("fondoAyuda", &panel).add<Image>();
    // Below the HELP button, which stays in sight to close it again.
    back.rect = {1560, 610, 640, 860};
    back.picture = "ui/cartel";
    back.color = Color{0.08f, 0.08f, 0.14f, 0.96f};
    // A touch on the panel between its buttons reaches nothing under it.
    back.object().add<Button>().rect = back.rect;
    ui::label(s, "texTituloAyuda", &panel, {1560, 240, 560, 90}, "?", 80);

    // The addresses are the app's settings; the opener takes only web ones.
    std::string webPage = AppConfig{}.links.webPage;
    // Without a loaded configuration the defaults of AppConfig stay in force.
    if (const AppConfig* cfg = s.engine().config()) webPage = cfg->links.webPage;
    struct Link {
        const char* name;
        const char* text;
        float y;
        std::function<void(Ayuda&)> action;
    };
    // Actions receive the Ayuda as an argument, which keeps the null test in one place, the loop
    // below. The web address is captured by value because the click comes after this function has
    // returned.
    const Link links[] = {
        {"btnAppNueva", "★ ★ ★ ★ ★", 390, [](Ayuda& a) { a.UrlAppNueva(); }},
        {"btnAppZorvika", "+ APPS", 540, [](Ayuda& a) { a.UrlAppZorvika(); }},
        {"btnWeb", "WEB", 690, [webPage](Ayuda& a) { a.AbrirURL(webPage); }},
        {"btnCerrarAyuda", "X", 880, [](Ayuda& a) { a.CerrarMenu(); }},
    };
    for (const Link& l : links) {
        Button& b = ui::button(s, l.name, &panel, {1560, l.y, 460, 120}, "ui/boton",
                               Color{0.15f, 0.3f, 0.6f, 1});
        ui::label(s, std::string("tex_") + l.name, &b.object(), {1560, l.y, 460, 120}, l.text, 48);
        // The action is copied into the handler, since the table is gone once the function
        // returns.
        b.onClick.push_back([h, action = l.action] {
            if (h) action(*h);
        });
    }
}

}  // namespace tombola::scenes
