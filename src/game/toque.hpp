#pragma once
// The buttons of the game screen and what they do: one spin, automatic play,
// sound, double call, the button menu, the restart sign, the repeat of the
// same game, and the turn countdown that stops the drum.

#include <string>

#include "engine/audio/sound_source.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class Bombo;
class Cuenco;

class Toque : public engine::Component {
    TOMBOLA_COMPONENT(Toque)
  public:
    int numeroVuelta = 0;
    int automaticOn = 0;
    int btnOn = 0;

    engine::Ref<Bombo> scrBombo;
    engine::Ref<Cuenco> scrCuenco;  // the drum's bowl, for its `automatic` flag
    engine::Ref<engine::Object> btnGiraImg;
    engine::Ref<engine::Text> btnGira;
    engine::Ref<engine::Text> btnAuto;
    engine::Ref<engine::Text> btnAutoTex;
    engine::Ref<engine::Object> btnAutoImg;
    engine::Ref<engine::Object> btnAuto1, btnAuto2;
    engine::Ref<engine::Object> btnAtras1, btnManual, btnAudio, btnCanta;
    // The hall display's button: it opens the players' screen at any time.
    engine::Ref<engine::Object> btnSala;
    engine::Ref<engine::Object> btnAud;
    engine::Ref<engine::Object> btnAtras, btnMenu;
    engine::Ref<engine::Object> btnPor2;
    engine::Ref<engine::Image> imgBtnPor2;
    std::string imgPor1 = "ui/por1";
    std::string imgPor2 = "ui/por2";
    engine::Ref<engine::Text> texComprueba;
    engine::Ref<engine::Animator> cartelReinicio;
    engine::Ref<engine::Object> btnFinJuego;

    void Start() override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void BotonGirar();
    void BotonAutomatico();
    void CompruebaNumeros();
    void Menu();
    void SacarCartelReinicio();
    void OcultarCartelReinicio();
    void OcultarReinicio();
    void Reiniciar();
    void RepetirPartida();
    void AudioOnOff();
    void BtnAudPor2();
    void NumeroDeVueltas();

    // What the drum, the bowl and the turn counter tell the controls.
    void spinUnderWay(bool on);  // from the drum's start until its ball leaves
    [[nodiscard]] bool spinUnderWay() const { return btnOn == 1; }
    void setTurnsLeft(int turns);
    void readyForNextSpin();  // a ball rests: by hand, the spin button takes presses again
    void lockForGameEnd();  // the last ball rests: the spin, automatic, sound and back buttons take
                            // no more presses
    void offerCheck();      // five balls are out: the check button shows, reading On
    [[nodiscard]] bool byHand() const { return automaticOn == 0; }
    // The spin button shows and takes a press now.
    [[nodiscard]] bool spinOffered() const;

  private:
    void markCheckOn();
    engine::Task RetardoReiniciar();
    void playClick();
    void setMasterVolume(float v);
    void hideMenuButtons(bool manualToo);
};

}  // namespace tombola
