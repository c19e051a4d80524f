#include "menu/start_prompt.hpp"

#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "core/notice_texts.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void StartPrompt::Update() {
    if (!aviso) return;
    const SettingsStore& st = engine().store();
    const bool turnOver = st.getInt(keys::Publicidad) == code(AdvertGate::TurnOver);
    const std::string line(NoticeTexts::of(st.getInt(keys::SaveIdioma)).pressAgain);
    if (turnOver && !aviso->showing()) {
        // Untimed: it stays until the press (a refusal shown meanwhile
        // takes the line for its few seconds, then the prompt comes back).
        aviso->show(line, 0);
        prompting_ = true;
    } else if (!turnOver && prompting_) {
        if (aviso->line() == line) aviso->hide();
        prompting_ = false;
    }
}

}  // namespace tombola
