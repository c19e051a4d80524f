/*
 * Turns the help panel's animator flag over with a sound, and passes web addresses to the engine's
 * opener. Both app links go through AbrirURL, and describe offers the same methods by name.
 */
#include "adverts/ayuda.hpp"

#include "core/keys.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/config/app_config.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/system/url_opener.hpp"

namespace tombola {

using namespace engine;

void Ayuda::SacarMenu() {
    if (auto* a = object().get<Animator>()) a->setBool("ayuda", !a->getBool("ayuda"));
    // The volume is read again at each press, so a changed setting is heard the next time. It is
    // set before play; a stored 0.9 sounds at 0.4.
    if (auto* s = object().get<SoundSource>()) {
        s->setVolume(engine().store().getFloat(keys::SaveVolumenFx) - 0.5f);
        s->play();
    }
}

void Ayuda::CerrarMenu() {
    auto* a = object().get<Animator>();
    // Closing a closed panel does nothing, where SacarMenu would open it.
    if (a && a->getBool("ayuda")) a->setBool("ayuda", false);
}

void Ayuda::AbrirURL(const std::string& valor) {
    // The opener takes only http and https addresses, as one argument.
    if (UrlOpener* opener = engine().urlOpener())
        opener->open(valor);
    else
        Log::info("no browser here; not opening " + valor);
}

void Ayuda::UrlAppNueva() {
    if (const AppConfig* cfg = engine().config()) AbrirURL(cfg->links.storePage);
}

void Ayuda::UrlAppZorvika() {
    if (const AppConfig* cfg = engine().config()) AbrirURL(cfg->links.secondAppPage);
}

void Ayuda::describe(Reflection& r) {
    r.op("SacarMenu", [this] { SacarMenu(); });
    r.op("CerrarMenu", [this] { CerrarMenu(); });
    // A call without arguments becomes an empty address, so a[0] is read only when it exists.
    r.opArgs("AbrirURL",
             [this](const Args& a) { AbrirURL(a.empty() ? std::string() : a[0].toString()); });
    r.op("UrlAppNueva", [this] { UrlAppNueva(); });
    r.op("UrlAppZorvika", [this] { UrlAppZorvika(); });
}

}  // namespace tombola
