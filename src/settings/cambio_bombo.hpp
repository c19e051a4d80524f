#pragma once
// The drum's two looks — a mesh drum, and a bar-grid drum whose drum, lid,
// door and bowl take the drum colour and whose stand takes the stand colour —
// and the three sliders that paint the bar-grid drum.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class CambioBombo : public engine::Component {
    TOMBOLA_COMPONENT(CambioBombo)
  public:
    engine::Ref<engine::MeshRenderer> bomboMaya, bomboTapa, bomboPuerta;
    engine::Ref<engine::Object> bomboSoporte;
    engine::Ref<engine::MeshRenderer> cuencoMaya;
    engine::Ref<engine::Object> bomboRejaMaya, bomboRejaSoporte, bomboRejaTapa, bomboRejaPuerta;
    engine::Ref<engine::Object> cuenco1;
    engine::MaterialPtr matBomboOro;
    engine::MaterialPtr matSoporte;
    engine::MaterialPtr matCuenco1;
    engine::Ref<engine::Image> btnBombo;
    std::string imgBombo = "ui/bomboMalla";
    std::string imgBombo1 = "ui/bomboReja";
    engine::Ref<engine::Object> btnColor;
    engine::Ref<engine::Object> btnPadreSlider;
    engine::Ref<engine::Slider> sliRed, sliGreen, sliBlue;
    engine::Ref<engine::Text> texBombo, texSoporte;
    int selecMat = 0;

    void Start() override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void CambiarBombo();
    void CambiarBomboColor();
    void OcultarSlider();
    void SelecMaterialBombo();
    void SelecMaterialSoporte();
    void SliderValor();
    void GuardaColor();

  private:
    engine::Task InicioColores();
    void applyLook(int look);
    void setSliders(float r, float g, float b);
    [[nodiscard]] engine::Color sliderColor() const;
};

}  // namespace tombola
