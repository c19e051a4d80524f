#pragma once
// The drum of the game scene, built from the drum's physical model: the
// turning cage with its cap, lid and paddles, the ramp, the
// neck, the chute cover, the exit chamber and gate, the exit trigger that
// carries the drum's components, the chute, the bowl and the catch volumes.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"

namespace tombola::scenes {

class DrumModel;

struct DrumRefs {
    engine::Object* frame = nullptr;  // the drum's stand; the model's frame
    engine::Object* bombo = nullptr;  // the turning cage
    engine::Object* bomboLimite = nullptr;
    engine::Object* tapaBombo = nullptr;
    engine::Object* rampa = nullptr;
    engine::Object* topes = nullptr;
    engine::Object* tapaTobera = nullptr;
    engine::Object* rejaBombo = nullptr;
    engine::Object* toberaCollider = nullptr;
    engine::Object* cuenco = nullptr;
    engine::Object* animaBombo = nullptr;
    engine::Object* bomboCentro = nullptr;  // where strays go back in
    std::vector<engine::Object*> catchVolumes;
    // The two looks' parts: the mesh drum (renderers) and the bar-grid drum.
    engine::Object* bomboMaya = nullptr;
    engine::Object* bomboTapa = nullptr;
    engine::Object* bomboPuerta = nullptr;
    engine::Object* bomboSoporte = nullptr;
    engine::Object* cuencoMaya = nullptr;
    engine::Object* bomboRejaMaya = nullptr;
    engine::Object* bomboRejaTapa = nullptr;
    engine::Object* bomboRejaPuerta = nullptr;
    engine::Object* bomboRejaSoporte = nullptr;
    engine::Object* cuenco1 = nullptr;
};

// Where the drum's frame stands and how it is turned in the world: the bowl's
// resting ball lands on the carrier's starting place.
engine::Vec3 drumFramePosition(const DrumModel& model);
engine::Quat drumFrameRotation();

DrumRefs buildDrum(engine::Scene& scene, const DrumModel& model);

// The seven ball-set templates ("bolas75" ... "bolasCustomL"): heaps that
// drop into the open drum.
void addBallSetTemplates(engine::Scene& scene, const DrumModel& model);

}  // namespace tombola::scenes
