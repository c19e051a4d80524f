#pragma once
// The menu's language: stores the chosen index, writes every
// language-dependent text of the menu, shows the chosen flag, opens and
// closes the flag panel, and switches the calling of column letters.

#include <array>
#include <string>

#include "core/codes.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class Idioma : public engine::Component {
    TOMBOLA_COMPONENT(Idioma)
  public:
    engine::Ref<engine::Text> texBtnContinua, texBtnRepite;
    engine::Ref<engine::Text> texARecupera, texARepite;  // copies of the two above
    engine::Ref<engine::Text> texColorCustom, texColorSelec, texCienBolas;
    engine::Ref<engine::Text> texLoteria, texModo;
    engine::Ref<engine::Text> texDesde, texHasta;
    engine::Ref<engine::Text> texAbc, texAbc1;
    engine::Ref<engine::Text> texAyuda;
    engine::Ref<engine::Text> texHistorial;
    engine::Ref<engine::Animator> banderas;  // flag panel; its object's image shows the flag
    std::array<std::string, kLanguageCount> sprBandera;
    engine::Ref<engine::Image> btnLetras, banderaLetra;
    std::string btnLetrasOn, btnLetrasOff;
    // The lamp at the button's end, lit while the letters are called.
    std::string luzLetrasOn, luzLetrasOff;

    void Start() override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void OcultarBanderas(int valor);
    void SacarBanderas();
    void AudTextoBolas();

  private:
    void showLetterPicture(bool on);
};

}  // namespace tombola
