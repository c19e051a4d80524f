#pragma once
// The bowl at the foot of the drum's chute: receives the drawn ball, counts
// and stores it, has it called, and hands it to the carrier that takes it past
// the camera to rest there, then to its cell on the board where a light
// replaces it.

#include <string>

#include "draw/carrier_phase.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/object_template.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class Bombo;
class Toque;
class NumeroCantado;

// The balls this game plays: the set, the range or the parity left in play.
int ballsInPlay(const engine::SettingsStore& st);

// Where the carrier waits at the bowl, and returns after every ball.
inline constexpr engine::Vec3 kCarrierHome{11.6f, -22.0f, 28.9f};

class Cuenco : public engine::Component {
    TOMBOLA_COMPONENT(Cuenco)
  public:
    // Balls drawn in the current game; class-wide so it outlives the scene.
    // One per thread: engines on different threads (benchmarks) keep their own.
    static thread_local int cuentaBolas;
    // How many balls this game has called so far (what the drum, the
    // controls, the voice and the views ask instead of the count itself).
    [[nodiscard]] static int ballsCalled() { return cuentaBolas; }

    CarrierPhase moverOn = CarrierPhase::Idle;
    engine::Ref<engine::Text> texMarcador;
    engine::Ref<engine::Text> texMarcadorTotal;  // "/ 75" beside the count
    engine::Ref<NumeroCantado> numeroCantado;    // the call, flat on the screen
    engine::Ref<engine::Object> marcador;
    engine::Ref<engine::Object> texNewGame;
    engine::Ref<engine::Text> texBtnCancel;
    engine::Ref<engine::Text> texBtnRepiteFin;
    // Voice-set templates: numbers, letters game and column letters.
    const engine::ObjectTemplate* audEspain = nullptr;
    const engine::ObjectTemplate* audIngles = nullptr;
    const engine::ObjectTemplate* audPortu = nullptr;
    const engine::ObjectTemplate* audFran = nullptr;
    const engine::ObjectTemplate* audEspainL = nullptr;
    const engine::ObjectTemplate* audInglesL = nullptr;
    const engine::ObjectTemplate* audPortuL = nullptr;
    const engine::ObjectTemplate* audFranL = nullptr;
    const engine::ObjectTemplate* audLetraEs = nullptr;
    const engine::ObjectTemplate* audLetraIn = nullptr;
    const engine::ObjectTemplate* audLetraPo = nullptr;
    const engine::ObjectTemplate* audLetraFr = nullptr;
    engine::Ref<engine::Object> audIdiomas;
    std::string nombreLuz;
    bool repiteCanto = false;
    bool dobleCanto = true;
    int bolasTablero = 0;
    int automatic = 0;
    engine::Ref<engine::Object> mover;
    engine::Ref<engine::Object> objetivo;
    engine::ClipPtr audLanzar;
    engine::Ref<engine::Camera> camaraUno;
    engine::Ref<engine::Camera> camaraDos;
    engine::Ref<engine::Object> bomboPosi;
    engine::Ref<Bombo> scrBombo;
    engine::Ref<Toque> scrToque;
    // The ball's travel.
    engine::Ref<engine::Object> desvio, desvio1, desvio2;
    int disOn = 1;
    float d = 0;
    // Board lights.
    const engine::ObjectTemplate* luzMarcador = nullptr;
    engine::Ref<engine::Object> luzMarcaUlt;
    engine::Ref<engine::Object> tablePadre;
    engine::Color imgColor{1, 1, 1, 1};

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Object& other) override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;

    void TocarBola();
    // From GO until the ball rests before the camera (or, with nothing
    // drawn, while the drum turns and stops): the time a draw is on.
    [[nodiscard]] bool drawInProgress() const;
    void Mover();
    // A tap on `ball` while it rests in front of the camera sends it straight
    // to the board; false (and nothing done) when no ball rests there.
    bool ballTapped(engine::Object& ball);
    // The ball resting in front of the camera goes on to its cell; false when
    // none rests there.
    bool sendRestingBallToBoard();
    // What the drum and the controls tell the bowl.
    void setAutomatic(bool on);
    [[nodiscard]] bool automaticPlay() const { return automatic == 1; }
    // The carrier that takes each ball past the camera is in the scene.
    [[nodiscard]] bool hasCarrier() const { return static_cast<bool>(mover); }
    // No ball is being carried past the camera or to the board.
    [[nodiscard]] bool carrierIdle() const { return moverOn == CarrierPhase::Idle; }
    // The game is over and NEW GAME is offered.
    [[nodiscard]] bool newGameOffered() const { return texNewGame && texNewGame->activeSelf(); }
    // The bowl's camera, or the drum's.
    void useBowlCamera(bool bowl);
    // The ball counter comes up once the drum is ready.
    void showCounter();
    // The board light whose ring marks the newest ball; the next arrival takes the ring off it.
    void setNewestLight(engine::Object& light) { luzMarcaUlt = &light; }
    // Calls (the voice of the bowl).
    void CantaNumero(engine::Object& ball);
    engine::Task CantaTexto(engine::Ref<engine::Object> ball);

    // The picture set of this game's balls ("img75", "imgCustomL", ...).
    [[nodiscard]] std::string pictureSet() const;
    [[nodiscard]] bool customPictures() const;

  private:
    engine::Task RetardoOnTrigger(engine::Ref<engine::Object> ball);
    engine::Task RetardoMoverOn3();
    engine::Task RetardoCuentaBolas();
    engine::Task RetardoAutomatic1();
    bool moveToward(engine::Object& target, float speed);
    void boardTrip(bool tapped);
    void atRest();
    void arrive(bool tapped);
    void createVoiceSets();
    void playVoice(const engine::Ref<engine::Object>& voice);
    [[nodiscard]] float drumSpeed() const;
    void faceCamera(float maxTurn);
    void showCount();
    float marcadorFase_ = 0;  // degrees of the counter's sway
};

}  // namespace tombola
