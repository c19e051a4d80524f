/*
 * Copies the advertising service's present state into the banner and full-screen widgets on each
 * frame. Nothing is remembered between frames, so a change in the service or the language shows at
 * the next Update.
 */
#include "adverts/vista_publicidad.hpp"

#include <cmath>
#include <string>

#include "adverts/advert_texts.hpp"
#include "core/keys.hpp"
#include "engine/adverts/advert_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void VistaPublicidad::Update() {
    AdvertService* service = engine().adverts();
    // Without a service a default view is drawn, so the widgets are still written.
    AdvertView v = service ? service->view() : AdvertView{};
    const int language = engine().store().getInt(keys::SaveIdioma);
    if (banner) banner->shown = v.bannerVisible;
    if (bannerText) bannerText->content = advertInLanguage(v.bannerText, language);
    if (pantalla) pantalla->shown = v.fullScreenVisible;
    if (pantallaText) pantallaText->content = advertInLanguage(v.fullScreenText, language);
    // Seconds are rounded up: 4.2 left shows 5 and 0.3 shows 1, so 0 does not appear while time
    // remains.
    if (cuentaAtras)
        cuentaAtras->content =
            v.fullScreenVisible
                ? std::to_string(static_cast<int>(std::ceil(v.fullScreenSecondsLeft)))
                : "";
}

void VistaPublicidad::Cerrar() {
    // Only the service is told; the layer's shown flag follows when Update next reads the view.
    if (AdvertService* service = engine().adverts()) service->dismissFullScreen();
}

void VistaPublicidad::describe(Reflection& r) {
    r.readOnly("banner", [this] { return Value(banner && banner->shown); });
    r.readOnly("pantalla", [this] { return Value(pantalla && pantalla->shown); });
    r.op("Cerrar", [this] { Cerrar(); });
}

// Update passes over a widget that is not set, but all five are listed here as needed.
void VistaPublicidad::requiredReferences(Requirements& r) const {
    r.need("banner", banner);
    r.need("bannerText", bannerText);
    r.need("pantalla", pantalla);
    r.need("pantallaText", pantallaText);
    r.need("cuentaAtras", cuentaAtras);
}

}  // namespace tombola
