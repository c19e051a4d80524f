#include "scenes/inicio_visuals.hpp"

#include <string>

#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "scenes/ball_dresser.hpp"
#include "scenes/drum_model.hpp"

namespace tombola::scenes {

using namespace engine;

void addInicioVisuals(Scene& s) {
    Object* pelotas = s.find("pelotas");
    if (!pelotas) return;
    // One of each column's colours along the row, so the pour at a start
    // reads as the game's balls.
    static const int numbers[] = {7, 22, 38, 51, 66, 12, 29, 44, 57, 73, 3, 35};
    auto mesh = MeshBuilder::ball(DrumModel::kBallRadius, 32, 12);
    for (size_t i = 0; i < pelotas->childCount(); ++i) {
        Object* ball = pelotas->child(i);
        const int n = numbers[i % (sizeof numbers / sizeof numbers[0])];
        ball->add<MeshRenderer>(mesh,
                                BallDresser::materialFor(BallDresser::Look{}, n, colors::white));
        // A number face towards the menu camera.
        ball->setLocalEuler({0, 90, 0});
    }
}

}  // namespace tombola::scenes
