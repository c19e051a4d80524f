#pragma once
// The drum: fills itself with the chosen ball set at the start of a game,
// turns on request, stops after the chosen number of turns, opens the chute
// and the gate for the ball that rolls out, and turns again by itself when no
// ball comes or one sticks at the gate.

#include <array>
#include <string>

#include "engine/audio/sound_source.hpp"
#include "engine/bodies/collider.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/object_template.hpp"

namespace tombola {

class Toque;
class Cuenco;
class ParImpar;

class Bombo : public engine::Component {
    TOMBOLA_COMPONENT(Bombo)
  public:
    engine::Ref<Toque> scrToque;
    engine::Ref<Cuenco> scrCuenco;
    engine::Ref<engine::Object> animaBombo;
    engine::Ref<engine::Animator> aniBombo;
    engine::Ref<engine::Animator> aniBtnCanvas;
    engine::Ref<engine::Animator> btnTimeScale;
    engine::Ref<engine::Object> tapaBombo;
    engine::Ref<engine::Object> rampa;
    engine::Ref<engine::Object> topes;
    engine::Ref<engine::Object> rejaBombo;
    engine::Ref<engine::Object> tapaTobera;
    engine::Ref<engine::Object> tableroBolas;
    engine::Ref<engine::Object> tablero100;
    engine::Ref<engine::Object> tablero100L;
    engine::Ref<engine::Object> tapaTablero;
    engine::Ref<engine::Object> marcador;
    engine::Ref<engine::Object> camara;
    int bolaDentroOn = 0;
    int bolaDentro = 0;
    int bolaNoSale = 0;
    int bolas = 0;
    const engine::ObjectTemplate* bolas75 = nullptr;
    const engine::ObjectTemplate* bolas90 = nullptr;
    const engine::ObjectTemplate* bolas100 = nullptr;
    const engine::ObjectTemplate* bolasCustom = nullptr;
    const engine::ObjectTemplate* bolas75L = nullptr;
    const engine::ObjectTemplate* bolas90L = nullptr;
    const engine::ObjectTemplate* bolasCustomL = nullptr;
    int bomboActivo = 0;
    engine::Ref<engine::Object> btnAuto;
    engine::Ref<engine::Object> btnAudio;
    engine::Ref<engine::Object> btnCanta;
    int timeSpeed = 0;
    std::array<std::string, 2> imhTimeSpeed{"ui/tiempoOff", "ui/tiempoOn"};
    engine::Ref<engine::Collider> bomboLimite;
    engine::Ref<engine::Object> banderas;
    engine::Ref<engine::Object> lasBolas;
    // The ball that last entered the exit (for scripts and benchmarks).
    std::string ultimaBola;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;

    void IniciarNormal();
    void IniciarLetras();
    void AnimacionCamara0() {}
    void AnimacionCamara1();
    void AnimacionCamara3() {}
    void ActivarBombo();
    void ActivarBomboAuto();
    void PararBombo();
    void TimeScaleOnOff();
    void TimeScaleBtnAnima();
    void TimeScaleBtnAnimaOcultar();

    // What the bowl, the controls and the stops ask of the drum.
    [[nodiscard]] bool active() const { return bomboActivo == 1; }
    [[nodiscard]] bool ballInExit() const { return bolaDentro == 1; }
    [[nodiscard]] bool exitOpen() const { return bolaDentroOn == 1; }
    [[nodiscard]] bool turning() const;
    [[nodiscard]] bool stopsUp() const;
    // The game's buttons are up: the drum is filled and ready.
    [[nodiscard]] bool buttonsShown() const;
    // A ball rests in front of the camera: the button panel leaves its
    // spinning states (2 by hand, 4 automatic) for 3.
    void buttonsAtRest();

    // The balls of the game's set (null before the drum is filled) and the
    // board whose cells they uncover, for the range and parity rules.
    [[nodiscard]] engine::Object* ballSet() const { return lasBolas.get(); }
    [[nodiscard]] engine::Object* board() const { return tableroBolas.get(); }

    // The exit trigger: the drum object's own collision shape.
    [[nodiscard]] engine::Collider* exitTrigger() const { return object().get<engine::Collider>(); }

  private:
    engine::Task RetardoStart();
    engine::Task RetardoActivarBombo();
    engine::Task RetardoPararBombo();
    engine::Task RetardoOnTrigger();
    engine::Task AbrirReja();
    engine::Task CerrarReja();
    engine::Task RetardoBolaPerdida(int counted);
    void ComprobarBolaDentro();
    void startTurning();
    void setExitTrigger(bool on);
    void tagInnerColliders(const char* tag);
    void shuffle();
    void randomMasses();
    void switchCameras(bool bowlCamera);
    void showRow100(bool on);
    ParImpar* parImpar() const;
};

}  // namespace tombola
