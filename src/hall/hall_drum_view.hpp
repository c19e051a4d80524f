#pragma once
// The drum alone for the hall display: the game scene's meshes seen through
// a camera of the hall's own that frames the drum's stand and what it holds,
// drawn into a box of the hall's frame. Only meshes: no interface, notices,
// adverts or texts of the world. The camera lives in a scene of its own, so
// the game's scene is only read.

#include <cstdint>
#include <memory>

#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"
#include "render/picture_array.hpp"
#include "render/scene_pass.hpp"

namespace tombola::hall {

class HallDrumView {
  public:
    HallDrumView() = default;
    ~HallDrumView();
    HallDrumView(const HallDrumView&) = delete;
    HallDrumView& operator=(const HallDrumView&) = delete;

    bool init() { return pass_.init(); }
    // Whether the scene has a drum to show (the game screen has; the menus not).
    static bool hasDrum(const engine::Scene& scene);
    // Gathers the drum as it stands now for a box of `width` x `height`
    // pixels; false where the scene has no drum.
    bool prepare(const engine::Scene& scene, render::PictureArray& pictures, int width, int height);
    // Whether what prepare() gathered would look different from the picture
    // drawn last (a turn of less than a fraction of a pixel does not count).
    [[nodiscard]] bool changed() const;
    // Draws what prepare() gathered into the box (pixels, y down) of the
    // frame bound for drawing, `frameHeight` high.
    void draw(render::PictureArray& pictures, float x, float y, float w, float h, int frameHeight);

  private:
    void aim(const engine::Scene& scene);

    render::ScenePass pass_;
    // The hall's camera, in a scene of its own made for the game scene it looks at.
    std::unique_ptr<engine::Scene> own_;
    engine::Camera* camera_ = nullptr;
    // Aimed at the scene the engine built this many scenes in.
    uint64_t aimedScene_ = 0;
    bool aimed_ = false;
    bool prepared_ = false;
    render::ScenePass::Frame drawn_;
    bool drawnValid_ = false;
};

}  // namespace tombola::hall
