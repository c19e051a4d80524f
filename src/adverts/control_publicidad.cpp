/*
 * Asks the advertising service for banners and full-screen adverts, led by a gate number in the
 * settings store. Start sets the service up, and its answer brings the first requests; after that
 * Update acts on the gate each frame.
 */
#include "adverts/control_publicidad.hpp"

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/adverts/advert_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

thread_local Ref<ControlPublicidad> ControlPublicidad::instancia;

void ControlPublicidad::Start() {
    // Set before the service is looked for, so the controller can be found even when there is
    // none.
    instancia = this;
    AdvertService* service = engine().adverts();
    if (!service) return;
    // The callback holds a Ref, not the bare pointer, because a Ref can be tested later.
    Ref<ControlPublicidad> self(this);
    service->initialize(cuenta, [self] {
        // The service may answer after the scene has gone.
        if (!self) return;
        self->CargarPantallaCompleta();
        self->SolicitarBanner();
    });
}

void ControlPublicidad::Update() {
    SettingsStore& st = engine().store();
    const int gate = st.getInt(keys::Publicidad);
    if (gate == code(AdvertGate::Requested)) {
        // The gate moves on first, so one request gets one attempt: the next frame reads TurnOver,
        // which neither branch takes.
        st.setInt(keys::Publicidad, code(AdvertGate::TurnOver));
        MostrarPantallaCompleta();
    } else if (gate == code(AdvertGate::GameStarting)) {
        st.setInt(keys::Publicidad, code(AdvertGate::Idle));
        CargarPantallaCompleta();
    }
}

void ControlPublicidad::SolicitarBanner() {
    if (AdvertService* s = engine().adverts()) s->requestBanner(bannerUnit);
}

void ControlPublicidad::CargarPantallaCompleta() {
    if (AdvertService* s = engine().adverts()) s->loadFullScreen(pantallaUnit);
}

void ControlPublicidad::MostrarPantallaCompleta() {
    AdvertService* s = engine().adverts();
    // An advert that is not ready is skipped, and the request is not kept for later.
    if (s && s->isFullScreenReady()) s->showFullScreen();
}

void ControlPublicidad::describe(Reflection& r) {
    r.op("SolicitarBanner", [this] { SolicitarBanner(); });
    r.op("CargarPantallaCompleta", [this] { CargarPantallaCompleta(); });
    r.op("MostrarPantallaCompleta", [this] { MostrarPantallaCompleta(); });
}

}  // namespace tombola
