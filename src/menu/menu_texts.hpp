#pragma once
// The language-dependent texts of the start menu, one row per language in
// the order of the stored language index (English, Spanish, Portuguese,
// French). Written exactly as the menu shows them; "\n" breaks a line.

#include <array>
#include <string_view>

#include "core/codes.hpp"

namespace tombola {

struct MenuTexts {
    std::string_view texBtnContinua;
    std::string_view texBtnRepite;
    std::string_view texColorCustom;
    std::string_view texColorSelec;
    std::string_view texCienBolas;
    std::string_view texLoteria;
    std::string_view texDesde;
    std::string_view texHasta;
    std::string_view texAbc;
    std::string_view texAyuda;
    std::string_view texHistorial;

    // The row of a language index; null outside 0..3.
    static const MenuTexts* of(int language);
};

// The custom-colour label is long; French needs a smaller font to fit it.
inline constexpr float kColorCustomFontSize = 100.0f;
inline constexpr float kColorCustomFontSizeFrench = 90.0f;

inline constexpr std::array<MenuTexts, kLanguageCount> kMenuTexts{{
    {"RECOVER\nGAME", "REPEAT\nGAME", "CUSTOM COLOR BALL", "SELEC COLOR BALL", "3/100 Balls",
     "LOTTERY\nMODE", "FROM", "TO", "ALPHA-\nBET", "HELP", "HISTORY"},
    {"RECUPERAR\nPARTIDA", "REPETIR\nPARTIDA", "PERSONALIZA COLOR", "COLOR DE LA BOLA",
     "3/100 Bolas", "MODO\nLOTERIA", "DESDE", "HASTA", "ABECE-\nDARIO", "AYUDA", "HISTORIAL"},
    {"RECUPERAR\nITEM", "REPETIR\nO JOGO", "PERSONALIZAR A COR", "COR DA BOLA", "3/100 Bolas",
     "MODO DE\nLOTERIA", "DESDE", "ATÉ", "ABECE-\nDARY", "AJUDA", "HISTÓRICO"},
    {"RECOUVREZ\nLE DÉPART", "RÉPÉTER\nLE JEU", "CHANGER DE COULEUR", "BALL COLOR", "3/100 Balles",
     "MODE DE\nLOTERIE", "DEPUIS", "JUSQU'À", "ABECE-\nDARY", "AIDEZ-MOI", "HISTORIQUE"},
}};

inline const MenuTexts* MenuTexts::of(int language) {
    if (language < 0 || language >= kLanguageCount) return nullptr;
    return &kMenuTexts[static_cast<size_t>(language)];
}

}  // namespace tombola
