#pragma once
// The short lines that tell the caller why a press did nothing, or what to
// press next, one row per language in the order of the stored language
// index (English, Spanish, Portuguese, French). They go up beside the error
// sound, which a caller with the sound off never hears.

#include <array>
#include <string_view>

#include "core/codes.hpp"

namespace tombola {

struct NoticeTexts {
    std::string_view typeNumber;    // the upper bound is empty or 0
    std::string_view threeBalls;    // a range of fewer than 3 balls
    std::string_view reversed;      // the lower bound is above the upper
    std::string_view oneLetter;     // every letter is out
    std::string_view waitAdvert;    // a start press while the advert turn is on
    std::string_view pressAgain;    // the advert turn is over: the start press
    std::string_view readBackFive;  // a read-back before the fifth ball
    std::string_view readBackBusy;  // a read-back while a ball is on its way

    // The row of a language index; English outside 0..3.
    static const NoticeTexts& of(int language);
};

inline constexpr std::array<NoticeTexts, kLanguageCount> kNoticeTexts{{
    {"TYPE A NUMBER", "AT LEAST 3 BALLS", "FROM MUST BE BELOW TO", "KEEP AT LEAST ONE LETTER",
     "ONE MOMENT...", "PRESS AGAIN TO START", "READ-BACK FROM 5 BALLS", "WAIT FOR THE BALL"},
    {"ESCRIBE UN NÚMERO", "MÍNIMO 3 BOLAS", "DESDE DEBE SER MENOR QUE HASTA",
     "DEJA AL MENOS UNA LETRA", "UN MOMENTO...", "PULSA OTRA VEZ PARA EMPEZAR",
     "REPASO DESDE 5 BOLAS", "ESPERA A LA BOLA"},
    {"DIGITE UM NÚMERO", "MÍNIMO 3 BOLAS", "DESDE DEVE SER MENOR QUE ATÉ",
     "DEIXE PELO MENOS UMA LETRA", "UM MOMENTO...", "TOQUE DE NOVO PARA COMEÇAR",
     "REVISÃO A PARTIR DE 5 BOLAS", "ESPERE PELA BOLA"},
    {"TAPEZ UN NOMBRE", "AU MOINS 3 BOULES", "DEPUIS DOIT ÊTRE INFÉRIEUR À JUSQU'À",
     "GARDEZ AU MOINS UNE LETTRE", "UN INSTANT...", "APPUYEZ ENCORE POUR COMMENCER",
     "RELECTURE DÈS 5 BOULES", "ATTENDEZ LA BOULE"},
}};

inline const NoticeTexts& NoticeTexts::of(int language) {
    if (language < 0 || language >= kLanguageCount) return kNoticeTexts[0];
    return kNoticeTexts[static_cast<size_t>(language)];
}

}  // namespace tombola
