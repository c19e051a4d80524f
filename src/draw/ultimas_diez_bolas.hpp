#pragma once
// The panel of the last ten balls drawn beside the board, oldest first, under
// a vertical title in the game's language. Its content lives in the store,
// so a resumed game gets it back.

#include <array>
#include <string>

#include "engine/core/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class UltimasDiezBolas : public engine::Component {
    TOMBOLA_COMPONENT(UltimasDiezBolas)
  public:
    // One per thread, like every class-wide value of the game.
    static thread_local engine::Ref<UltimasDiezBolas> instancia;

    std::array<engine::Ref<engine::Image>, 10> diezUltimaImg;
    std::array<engine::Ref<engine::Image>, 10> diezUltima;
    engine::Ref<engine::Animator> tableroImg;
    engine::Ref<engine::Object> traImgMascara;
    engine::Ref<engine::Text> ultimasDiez;
    int pararFor = 0;

    void Awake() override;
    void Start() override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void SacarBola(const std::string& foto, int n, engine::Color col);
    void SubirUnNivel(const std::string& foto, engine::Color col, int n);
    void BorrarNumeros();
    void Recuperar(const std::string& foto, int n, engine::Color col);
    void AnimaPanel();

  private:
    void MoverDiez();
    void clearSlots();
    void showSlot(size_t k, const std::string& foto, engine::Color col);
};

}  // namespace tombola
