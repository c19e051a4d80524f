#pragma once
// The drawn paddles. A paddle collides as a box whose outer edge reaches a
// little beyond the drum's wall (so no ball slips under it) and slides in
// through the wall when the drum starts; drawn as that box, its ends would
// stand out of the glass. Each paddle is drawn instead as the part of its box
// inside the glass: the box with its outer end cut round to a sphere just
// inside the glass's flat facets and the wire bars, and, while the paddle
// slides in, only as deep as the box has come through the wall.
//
// The looks hang under the turning cage ("vistaTope0".."vistaTope5" under
// "vistaTopes"), each at its paddle's place in the cage; this part reads the
// paddles' poses every frame and shortens or hides the looks to match.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/gfx/mesh.hpp"

namespace tombola::scenes {

class DrumModel;

class PaddleLooks : public engine::Component {
    TOMBOLA_COMPONENT(PaddleLooks)
  public:
    // How far from the cage's centre the drawn paddles reach at most.
    static float reach();
    // The drawn paddle, in the frame of its look object: the paddle's own
    // axes (along, off the wall, thickness), its origin on the paddle's
    // middle plane where the cut end meets the box's corners.
    static engine::Mesh mesh(const DrumModel& model);
    // The look object's place in the cage for paddle i, fully in.
    struct Place {
        engine::Vec3 position;
        engine::Quat rotation;
    };
    static Place place(const DrumModel& model, int i);

    void configure(const DrumModel& model);
    void Update() override;

    engine::Ref<engine::Object> topes;  // the paddles' parent, "topes"

  private:
    float inPlace_ = 0;  // paddle centre to cage centre, fully in
    float depth_ = 0;    // look origin to the box's inner face
};

}  // namespace tombola::scenes
