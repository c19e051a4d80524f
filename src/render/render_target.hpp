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
    // Gives the buffers back (the frame is put together elsewhere for now);
    // the next ensure() makes them again.
    void drop();
    [[nodiscard]] bool built() const { return fbo_ != 0; }
    void bindForDrawing() const;
    // Multisampled frame into the plain one.
    void resolve() const;
    // The plain frame onto the window; with a box, only that part of it.
    void present(const struct PixelBox* box = nullptr) const;
    // Another target's plain frame stretched over this one's (smoothly),
    // within the scissor box if one is on. Needs this target unsampled.
    void stretchFrom(const RenderTarget& source) const;
    // This target's plain frame stretched over the window's back buffer of
    // `width` x `height` pixels, within the scissor box if one is on.
    void stretchOntoWindow(int width, int height) const;
    [[nodiscard]] engine::RgbaImage read() const;
    // The window's back buffer as the frame drawn on it: drawn into, and
    // read back (a picture with its rows from the top, opaque).
    static void bindWindowForDrawing(int width, int height);
    [[nodiscard]] static engine::RgbaImage readWindow(int width, int height);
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
