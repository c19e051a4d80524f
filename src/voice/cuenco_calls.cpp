// The bowl's calls: the number as the ball lands, and with column letters
// the letter first, then the number; the second call when the ball rests.

#include <cstdlib>
#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/settings_store.hpp"
#include "voice/column_letter.hpp"

namespace tombola {

using namespace engine;

void Cuenco::playVoice(const Ref<Object>& voice) {
    auto* s = voice ? voice->get<SoundSource>() : nullptr;
    if (!s) {
        // No voice set for this language or number: the draw goes on silently.
        static bool logged = false;
        if (!logged)
            Log::warning("no voice for ball \"" + nombreLuz + "\"; it is drawn without a call");
        logged = true;
        return;
    }
    s->play();
}

void Cuenco::CantaNumero(Object& ball) {
    SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveAudio) == code(Sound::On)) {
        if (engine().audio()) engine().audio()->setMasterVolume(st.getFloat(keys::SaveVolumen));
        playVoice(audIdiomas);
    }
    startSequence("RetardoOnTrigger", RetardoOnTrigger(&ball));
}

Task Cuenco::CantaTexto(Ref<Object> ball) {
    SettingsStore& st = engine().store();
    const int n = ball ? std::atoi(ball->name().c_str()) : 0;
    float volume = 0;
    if (repiteCanto) {
        volume = st.getFloat(keys::SaveVolumen) / 40.0f;
        repiteCanto = false;
    }
    Object* letters = scene().findWithTag("letra");
    Object* letter = letters ? letters->findChild(std::string(1, columnLetter(n))) : nullptr;
    double w = 0;
    if (st.getInt(keys::SaveAudio) == code(Sound::On) && letter)
        if (auto* s = letter->get<SoundSource>()) {
            s->setVolume(volume);
            s->play();
            w = s->clipLength();
        }
    co_await wait(w + 0.4);
    if (dobleCanto) {
        if (ball) CantaNumero(*ball);
        dobleCanto = false;
    } else {
        if (st.getInt(keys::AudPor2) == code(CallTimes::Twice)) playVoice(audIdiomas);
        dobleCanto = true;
    }
    if (st.getInt(keys::AudPor2) == code(CallTimes::Twice)) repiteCanto = true;
}

}  // namespace tombola
