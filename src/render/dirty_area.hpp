#pragma once
// The part of a frame that changed since the frame last drawn: the union of
// where the changed quads and meshes stood then and stand now, in GL window
// pixels (origin bottom left). A frame whose change is small is drawn again
// inside this box only (a scissor), the rest left as it was.

#include <algorithm>
#include <span>
#include <vector>

#include "render/flat_drawer.hpp"
#include "render/scene_pass.hpp"

namespace tombola::render {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] long area() const { return static_cast<long>(w) * h; }
    [[nodiscard]] bool empty() const { return w <= 0 || h <= 0; }
    // The part both boxes cover (empty when they do not meet).
    [[nodiscard]] PixelBox meet(const PixelBox& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The box round both (an empty one adds nothing).
    [[nodiscard]] PixelBox join(const PixelBox& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

class DirtyArea {
  public:
    DirtyArea(int frameWidth, int frameHeight) : width_(frameWidth), height_(frameHeight) {}

    // Every quad and mesh that differs between the two frames, which must
    // have the same make-up (counts and batches); otherwise, or for a change
    // that cannot be placed (behind the camera), the whole frame.
    // A quad that only moved by `stillPixels` or less is no change.
    void addChanges(std::span<const FlatQuad> before, std::span<const FlatQuad> now,
                    float stillPixels = 0);
    void addChanges(const ScenePass::Frame& before, const ScenePass::Frame& now, float stillPixels);
    void addWhole() { whole_ = true; }

    [[nodiscard]] bool whole() const { return whole_; }
    [[nodiscard]] bool empty() const { return !whole_ && !any_; }
    // The box to draw again, a few pixels wider than the change for the
    // soft edges, within the frame.
    [[nodiscard]] PixelBox box() const;

    // Whether two quads draw the same but for a move of their corners by
    // `pixels` or less on a frame of this size.
    static bool nearlySame(const FlatQuad& a, const FlatQuad& b, float pixels, int frameWidth,
                           int frameHeight);

    // Whether a quad or a mesh may reach into `box` on a frame of this size
    // (true when it cannot be placed).
    static bool reaches(const FlatQuad& q, const PixelBox& box, int frameWidth, int frameHeight);
    static bool reaches(const ScenePass::Frame& f, size_t instance, const PixelBox& box,
                        int frameWidth, int frameHeight);

  private:
    void addQuad(const FlatQuad& q);
    void addMesh(const ScenePass::Frame& f, size_t i);
    void addClipRect(float minX, float minY, float maxX, float maxY);

    int width_, height_;
    bool whole_ = false, any_ = false;
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;  // pixels
};

}  // namespace tombola::render
