#pragma once
// The range keypad of the start menu: two bound displays typed on a keypad,
// the ball look (coloured, wooden, custom), the bounds check and the gated
// start of a range game, or of a letters game when the letters cover is on.
// The component sits on the menu's canvas: its children are the menu's
// buttons ("boton"), the keypad background ("fondo") and "PanelPublicidad".

#include <string_view>

#include "engine/audio/sound_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/flash_notice.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

struct NoticeTexts;

class Teclado : public engine::Component {
    TOMBOLA_COMPONENT(Teclado)
  public:
    static constexpr int kDelete = 10;  // TextoTeclado's key for delete

    engine::Ref<engine::Text> texBolas;        // upper bound display
    engine::Ref<engine::Text> texBolasDesde;   // lower bound display
    engine::Ref<engine::Text> texBolasN;       // label of the upper bound
    engine::Ref<engine::Text> texBolasDesdeN;  // label of the lower bound
    int numeroBolas = 0;
    int numeroBolasMin = 0;
    int diferenciaBolas = 0;
    bool rangoOn = true;
    int valor = 0;
    bool texSelec = true;                  // the upper bound is being typed
    engine::Ref<engine::Object> mTeclado;  // keypad panel, with a sound source
    engine::Ref<engine::Object> fondo;
    engine::Ref<engine::Object> banderas, abc;
    engine::Ref<engine::Object> pelotas;
    engine::Ref<engine::Image> imgMarcaC, imgMarcaM, imgMarcaCustom;
    engine::Ref<engine::Image> tapaTecladoAbc;
    engine::Ref<engine::SoundSource> audError;
    // Where a refused start says why (beside the error sound).
    engine::Ref<engine::FlashNotice> aviso;

    void Start() override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void SacarTeclado();
    // Opens the keypad for a typed range (the range button), whatever set
    // the last game left in the store.
    void SacarTecladoRango();
    void SelecTextoH();
    void SelecTextoD();
    void TextoTeclado(int n);
    void BtnColor();
    void BtnMadera();
    void BtnCustom();
    void CompruebaRangos();
    void Atras();

  private:
    void IniColor();
    void TexBolasHasta(int n);
    void TexBolasDesde(int n);
    void editDisplay(engine::Text& display, int& bound, int n);
    void EmpezarNumeroBolas();
    void Retardo();
    void mark(bool colour, bool wood, bool custom);
    void playError();
    // The error sound and the reason, shown.
    void refuse(std::string_view NoticeTexts::*line);
};

}  // namespace tombola
