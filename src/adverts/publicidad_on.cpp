/*
 * Counts down to a connection test, and puts up a notice when the network fails. Update runs the
 * countdown and starts GetText at zero; a good answer sets a new countdown, a failed one leaves
 * avisoPendiente for Update to show. The countdown then rests until AvisoExit dismisses the notice
 * and starts it again. mostraOn tells whether the countdown is running, and tiempo holds the real
 * seconds left.
 */
#include "adverts/publicidad_on.hpp"

#include <algorithm>
#include <limits>

#include "adverts/control_publicidad.hpp"
#include "engine/config/app_config.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/net/http_client.hpp"

namespace tombola {

using namespace engine;

void PublicidadOn::showNotice(bool on) {
    if (miCanva) miCanva->shown = on;
}

void PublicidadOn::Start() {
    mostraOn = true;
    // A layer set beforehand is kept; otherwise the one on this object serves as the notice.
    if (!miCanva) miCanva = object().get<Layer>();
    showNotice(false);
    if (Object* o = scene().find("TexAviso")) texExplica = o->get<Text>();
    TextoInvitacion(engine().deviceLanguage());
    // The first test comes 15 real seconds after the start.
    tiempo = 15;
}

void PublicidadOn::TextoInvitacion(const std::string& idioma) {
    if (!texExplica) return;
    if (idioma == "Spanish")
        texExplica->content =
            "ATENCION: Esta App necesita conexión de datos , en caso contrario puede que la App no "
            "funcione "
            "correctamente.";
    else if (idioma == "Portuguese")
        texExplica->content =
            "ATENÇÃO: Este aplicativo precisa de uma conexão de dados, caso contrário, o "
            "aplicativo pode não "
            "funcionar corretamente.";
    else if (idioma == "French")
        texExplica->content =
            "ATTENTION: cette application nécessite une connexion de données, sinon l'application "
            "risque de ne pas "
            "fonctionner correctement.";
    else
        texExplica->content =
            "ATTENTION: This App needs a data connection, otherwise the App may not work "
            "correctly.";
}

double PublicidadOn::secondsUntilChange() const {
    // A notice waiting for the screen to be free is looked at every frame.
    if (avisoPendiente) return 0;
    // Infinity says that no change is due by time: the countdown is resting, a request is under
    // way, or there is no address. With 15 s left at a time scale of 2, the answer below is 30
    // game seconds.
    if (!mostraOn || !watching()) return std::numeric_limits<double>::infinity();
    // The countdown runs in real time: in game seconds at the present pace.
    return std::max(0.0, static_cast<double>(tiempo)) * static_cast<double>(engine().timeScale());
}

bool PublicidadOn::watching() const {
    const AppConfig* cfg = engine().config();
    // A missing config counts as watching here; GetText then ends without a request.
    return !cfg || !cfg->network.connectionTestUrl.empty();
}

void PublicidadOn::Update() {
    // An unset ocupado counts as free. This stands before the mostraOn test because a failed
    // request leaves mostraOn off, and the notice would otherwise never be shown.
    if (avisoPendiente && !(ocupado && ocupado())) {
        avisoPendiente = false;
        showNotice(true);
    }
    if (!mostraOn || !watching()) return;
    tiempo -= static_cast<float>(engine().unscaledDeltaTime());
    if (tiempo <= 0) {
        // Switched off before the request starts, so later frames do not start another while it
        // waits for its answer.
        mostraOn = false;
        startSequence("GetText", GetText());
    }
}

Task PublicidadOn::GetText() {
    HttpClient* http = engine().http();
    const AppConfig* cfg = engine().config();
    if (!http || !cfg || cfg->network.connectionTestUrl.empty()) co_return;  // nothing to watch
    HttpResult result = co_await http->get(cfg->network.connectionTestUrl);
    if (result.networkError) {
        // Shown at once, or when the draw in progress is over.
        avisoPendiente = true;
        mostraOn = false;
    } else {
        avisoPendiente = false;
        showNotice(false);
        mostraOn = true;
        // After a good answer the next test is a minute away.
        tiempo = 60;
    }
}

void PublicidadOn::AvisoExit() {
    showNotice(false);
    tiempo = 25;
    // Counting from 0, the first 11 dismissals start the countdown again. The 12th finds 11 here
    // and leaves it off.
    if (vecesMuestra <= 10) {
        vecesMuestra += 1;
        mostraOn = true;
    }
    startSequence("RetardoBanner", RetardoBanner());
}

Task PublicidadOn::RetardoBanner() {
    co_await wait(5.0);
    // The controller is looked up after the wait, as it may have gone in the meantime.
    if (ControlPublicidad* ads = ControlPublicidad::instancia.get()) ads->SolicitarBanner();
    startSequence("RetardoInterti", RetardoInterti());
}

// Runs once the banner has been asked for, so the full-screen advert is requested about 7 s after
// the dismissal: 5 and then 2.
Task PublicidadOn::RetardoInterti() {
    co_await wait(2.0);
    if (ControlPublicidad* ads = ControlPublicidad::instancia.get()) ads->CargarPantallaCompleta();
}

void PublicidadOn::describe(Reflection& r) {
    r.field("tiempo", tiempo);
    r.field("mostraOn", mostraOn);
    r.field("vecesMuestra", vecesMuestra);
    r.field("avisoPendiente", avisoPendiente);
    r.readOnly("aviso", [this] { return Value(miCanva && miCanva->shown); });
    r.op("AvisoExit", [this] { AvisoExit(); });
}

}  // namespace tombola
