#pragma once
// The read-back: every number drawn so far, read out in ascending order in a
// language of its own, each board light lit while its number is called.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/flash_notice.hpp"
#include "engine/ui/image.hpp"

namespace tombola {

struct NoticeTexts;

// The calls of one language: the numbers, the letters-game calls and the five
// column letters, fetched from the engine's voice bank when first needed.
struct VoiceList {
    std::string language;  // "en", "es", "pt", "fr"
    std::string kind;      // "" numbers, "abc" letters game, "col" column letters
};

class CantaNumeros : public engine::Component {
    TOMBOLA_COMPONENT(CantaNumeros)
  public:
    VoiceList ingles{"en", ""}, spain{"es", ""}, portugues{"pt", ""}, frances{"fr", ""};
    VoiceList inglesTex{"en", "col"}, spainTex{"es", "col"}, portuguesTex{"pt", "col"},
        francesTex{"fr", "col"};
    VoiceList inglesL{"en", "abc"}, spainL{"es", "abc"}, portuguesL{"pt", "abc"},
        francesL{"fr", "abc"};
    int idioma = 0;
    std::vector<engine::Ref<engine::Object>> luces;
    std::vector<int> lucesList;
    std::array<engine::Ref<engine::Image>, 4> btnBanderaSelec;
    engine::Color colOn{1, 1, 1, 1};
    engine::Color colOff{0.4f, 0.4f, 0.4f, 0.8f};
    engine::Ref<engine::Object> banderas;
    engine::Ref<engine::Button> btnCanta;
    engine::Ref<engine::Image> btnCantaRay;
    engine::Ref<engine::Text> texComprueba;  // "On" when a read-back can start
    engine::Ref<engine::FlashNotice> aviso;  // why it cannot, or that it waits
    // Asked for while a ball was being drawn: it starts when the draw ends.
    bool pendiente = false;
    // How long each number's light stays lit, at least.
    static constexpr double kLightSeconds = 0.9;

    void Start() override;
    void Update() override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;

    void LeerNumeros();
    void CambiarIdioma(int valor);
    void RecojeNumeros();
    void LeeTexto(int bola);
    void LuzDestaca(int valor, double seconds = kLightSeconds);

  private:
    engine::Task RetardoRecojeNumeros();
    engine::Task AudioNumeros();
    engine::Task EsperaBola();
    engine::Task LuzIdle(engine::Ref<engine::Object> light, double seconds);
    engine::ClipPtr clip(const VoiceList& list, int n) const;
    const VoiceList* numbers(int lang) const;
    const VoiceList* lettersGame(int lang) const;
    const VoiceList* column(int lang) const;
    [[nodiscard]] bool available() const;
    [[nodiscard]] bool drawing() const;
    void startReading();
    void tell(std::string_view NoticeTexts::*line);
};

}  // namespace tombola
