/*
 * Picks the words for the state's language and joins them with its numbers into short UTF-8
 * labels.
 */
#include "hall/hall_texts.hpp"

#include "engine/audio/letters.hpp"

namespace tombola::hall {

const HallTexts& HallTexts::of(Language language) {
    // The rows are indexed by the Language value, so their order must follow the enum. A value
    // outside it gets the first row, English.
    static const HallTexts kTexts[kLanguageCount] = {
        {"WAITING FOR\nTHE FIRST BALL", "GAME OVER", "LAST TEN", "BALLS", "RANGE", "EVEN", "ODD",
         "LETTERS"},
        {"ESPERANDO\nLA PRIMERA BOLA", "FIN DEL JUEGO", "ÚLTIMAS DIEZ", "BOLAS", "RANGO", "PARES",
         "IMPARES", "LETRAS"},
        {"AGUARDANDO\nA PRIMEIRA BOLA", "FIM DE JOGO", "ÚLTIMAS DEZ", "BOLAS", "INTERVALO", "PARES",
         "ÍMPARES", "LETRAS"},
        {"EN ATTENTE DE\nLA PREMIÈRE BOULE", "FIN DE PARTIE", "DIX DERNIÈRES", "BOULES", "PLAGE",
         "PAIRS", "IMPAIRS", "LETTRES"},
    };
    const int i = static_cast<int>(language);
    return kTexts[i >= 0 && i < kLanguageCount ? i : 0];
}

std::string describeSet(const HallState& s) {
    const HallTexts& t = HallTexts::of(s.language);
    // The bytes are a middle dot in UTF-8; the range below uses an en dash written the same way.
    const std::string dot = " \xC2\xB7 ";
    std::string parity;
    if (s.parity == Parity::Even) parity = dot + t.even;
    if (s.parity == Parity::Odd) parity = dot + t.odd;
    switch (s.set) {
        case HallSet::Letters:
            return std::string(t.letters) + dot + std::to_string(s.total);
        case HallSet::Range:
            return std::string(t.range) + " " + std::to_string(s.low) + "\xE2\x80\x93" +
                   std::to_string(s.high) + parity;
        case HallSet::Balls75:
        case HallSet::Balls90:
            break;
    }
    // The number comes from the stored top and not from the set's name, so a 75-ball set with a
    // top of 60 reads "60 BALLS".
    return std::to_string(s.high) + " " + t.balls + parity;
}

std::string describeCount(const HallState& s) {
    return std::to_string(s.count) + " / " + std::to_string(s.total);
}

std::string ballLabel(const HallState& s, int ball) {
    if (s.set == HallSet::Letters) return std::string(engine::Letters::display(ball - 1));
    return std::to_string(ball);
}

std::string columnLetterOf(const HallState& s, int ball) {
    if (!s.columnLetters || ball < 1 || ball > 75) return {};
    static const char* kColumns[] = {"B", "I", "N", "G", "O"};
    // Each column spans 15 balls: 15 gives (15 - 1) / 15 = 0, "B"; 16 gives 1, "I"; 75 gives 4,
    // "O".
    return kColumns[(ball - 1) / 15];
}

}  // namespace tombola::hall
