#pragma once
// The off-screen frame: a multisampled colour and depth target the passes
// draw into, resolved into a plain one that is shown and read back for
// screenshots. Falls back to no multisampling where the driver refuses it.

#include "engine/gfx/rgba_image.hpp"
#include "render/gl.hpp"

namespace tombola::render {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Remakes the buffers when the size or the need of a depth buffer
    // changes (a frame whose 3D view is drawn elsewhere and stretched over
    // it needs none: at 3840x2160 that is 33 MB). False if no target works.
    bool ensure(int width, int height, int samples, bool depth = true);
    [[nodiscard]] bool hasDepth() const { return depth_ != 0 || msDepth_ != 0; }
    void bindForDrawing() const;
    // Multisampled frame into the plain one.
    void resolve() const;
    // The plain frame onto the window; with a box, only that part of it.
    void present(const struct PixelBox* box = nullptr) const;
    // Whether the window's back buffer still holds the frame last put on it
    // (some drivers keep it across a swap, others hand back an old or blank
    // one): a few of its pixels against this frame's.
    [[nodiscard]] bool windowHoldsFrame() const;
    // Another target's plain frame stretched over this one's (smoothly),
    // within the scissor box if one is on. Needs this target unsampled.
    void stretchFrom(const RenderTarget& source) const;
    [[nodiscard]] engine::RgbaImage read() const;
    [[nodiscard]] int samples() const { return samples_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

  private:
    bool build(int samples, bool depth);
    void release();

    int width_ = 0, height_ = 0, samples_ = 0, wantedSamples_ = -1;
    bool wantedDepth_ = true;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace tombola::render
