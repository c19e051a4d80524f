#pragma once
// The bowl at the foot of the drum's chute: receives the drawn ball, counts
// and stores it, has it called and hands it to the carrier that takes it past
// the camera to its board cell.

#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class Bombo;
class Toque;

class Cuenco : public engine::Component {
    TOMBOLA_COMPONENT(Cuenco)
public:
    // Balls drawn in the current game; class-wide so it outlives the scene.
    static int cuentaBolas;

    int moverOn = 0;
    int automatic = 0;
    engine::Ref<engine::Object> mover;
    engine::Ref<engine::Camera> camaraUno;
    engine::Ref<engine::Camera> camaraDos;
    engine::Ref<engine::Text> texMarcador;
    engine::Ref<engine::Object> marcador;
    engine::Ref<Bombo> scrBombo;
    engine::Ref<Toque> scrToque;

    void Start() override;
    void describe(engine::Reflection& r) override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
