#pragma once
// The start menu's controller: prepares the menu, offers resume and repeat,
// takes the ball-set choice (75, 90, letters) with its parity, gates every
// start behind an advert turn, opens the lottery panel and the letter panel,
// and finally throws the decorative balls up and loads the game scene.

#include <string>
#include <vector>

#include "engine/audio/sound_source.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/flash_notice.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class Inicio : public engine::Component {
    TOMBOLA_COMPONENT(Inicio)
  public:
    engine::Ref<engine::Object> btns75, btns90;  // parity groups, each with a sound source
    engine::Ref<engine::Object> fondoModo;       // lottery-mode panel
    engine::Ref<engine::Object> pelotas;         // decorative balls
    engine::Ref<engine::Object> miCanvas;        // menu controls; "boton" children are buttons
    engine::Ref<engine::Object> marcos;          // frames named "0", "1", ...
    engine::Ref<engine::Text> texBtnContinua, texBtnRepite;
    engine::Ref<engine::Button> btnContinua, btnRepite;
    engine::Ref<engine::Text> texColorSelec, texColorCustom, texCienBolas;
    engine::Ref<engine::Image> imgBtnModo;
    std::vector<std::string> bandera;  // pictures for imgBtnModo (entries 2 and 3 are shown)
    engine::Ref<engine::Image> tapaTecladoAbc;
    engine::Ref<engine::Animator> panelAbc;  // letter panel, parameter "panelAbc"
    engine::Ref<engine::Object> panelBtn;    // letter buttons "0".."26"
    engine::Ref<engine::SoundSource> audError;
    int nuBtnActivo = 0;
    // Where a refused press says why, and the start press is asked for.
    engine::Ref<engine::FlashNotice> aviso;

    void Start() override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void BolasJuego(const std::string& valor);
    void ParImpar75(int valor);
    void ParImpar90(int valor);
    void ParImparTeclado(int valor);
    void Continuar();
    void RepetirPartida();
    void Loteria();
    void Idioma();
    void IdiomaTexto();
    void BtnAjusteAbc();
    // The small flag on the lottery-mode button: the language in use.
    void MostrarBandera();

  private:
    void RetardoPublicidad();
    engine::Task RetardoPublicidadLuego(double seconds);
    void IniciaPartida();
    engine::Task MarcosOff();
    void recordSet(const std::string& valor);
    void setLanguageTexts(int language);
    void tell(std::string_view line);
    void waitForAdvert();
    void resumeSavedGame();
};

}  // namespace tombola
