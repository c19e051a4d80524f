#pragma once
// Draws flat quads: rounded panels, discs, pictures from the picture array,
// texts, the backdrop; in frame pixels for the interface or placed in the
// world for 3D texts. The quads are collected first and drawn by submit(),
// so a frame can be compared with the one before it before anything is drawn.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "render/gl.hpp"
#include "render/gl_program.hpp"
#include "render/text_cache.hpp"
#include "render/transforms.hpp"

namespace tombola::render {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left and size, frame pixels, y down
};

// One collected quad: everything its draw hands to GL. Plain numbers only,
// so two lists compare byte for byte.
struct FlatQuad {
    float transform[16];
    float color[4], color2[4];
    float size[2];
    float radius, layer, fill;
    int32_t mode;
    uint32_t texture;        // the text texture, 0 for none
    uint32_t textureSerial;  // which text it held when collected
    int32_t depthTested;     // against the 3D view's depth, not writing it
};

class FlatDrawer {
  public:
    FlatDrawer() = default;
    ~FlatDrawer();
    FlatDrawer(const FlatDrawer&) = delete;
    FlatDrawer& operator=(const FlatDrawer&) = delete;

    bool init();
    // Forgets the collected quads (a new frame).
    void clear() { quads_.clear(); }
    // Quads collected from here on are for a frame of this size, tested
    // against the 3D view's depth or not.
    void begin(int frameWidth, int frameHeight, bool depthTested = false);
    // Draws the collected quads [from, to) with GL; with a box, only those
    // that reach into it.
    void submit(size_t from, size_t to, const struct PixelBox* box = nullptr) {
        submit(from, to, box, frameW_, frameH_);
    }
    // The same for quads collected for a frame of another size than the last begin() named.
    void submit(size_t from, size_t to, const struct PixelBox* box, int frameWidth,
                int frameHeight);
    [[nodiscard]] size_t count() const { return quads_.size(); }
    [[nodiscard]] const std::vector<FlatQuad>& quads() const { return quads_; }

    void backdrop(engine::Color top, engine::Color bottom);
    // `edge` colours a soft inner border (its alpha is the strength).
    void panel(PixelRect r, engine::Color c, float radiusPx, engine::Color edge = {0, 0, 0, 0},
               float fill = 1.0f);
    void disc(PixelRect r, engine::Color c, engine::Color edge = {0, 0, 0, 0});
    void picture(PixelRect r, int layer, engine::Color tint, float fill = 1.0f);
    void text(PixelRect r, const TextTexture& t, engine::Color c);
    // Quads `width` x `height` world units centred on a world placement, in
    // its x-y plane facing -z. `pixelsPerUnit` (on screen) keeps panel edges
    // one pixel soft.
    void worldText(const glm::mat4& viewProj, const glm::mat4& model, float width, float height,
                   const TextTexture& t, engine::Color c);
    void worldPanel(const glm::mat4& viewProj, const glm::mat4& model, float width, float height,
                    float pixelsPerUnit, engine::Color c, float radiusUnits,
                    engine::Color edge = {0, 0, 0, 0});
    void worldPicture(const glm::mat4& viewProj, const glm::mat4& model, float width, float height,
                      int layer, engine::Color tint);

  private:
    void draw(const glm::mat4& transform, int mode, engine::Color c, engine::Color c2, float wPx,
              float hPx, float radius, float layer, float fill, const TextTexture* text = nullptr);
    [[nodiscard]] glm::mat4 pixelTransform(PixelRect r) const;
    static glm::mat4 worldTransform(const glm::mat4& viewProj, const glm::mat4& model, float width,
                                    float height);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    int frameW_ = 1, frameH_ = 1;
    bool depthTested_ = false;
    std::vector<FlatQuad> quads_;
    GLint uTransform_ = -1, uUvRect_ = -1, uMode_ = -1, uColor_ = -1, uColor2_ = -1, uSize_ = -1,
          uRadius_ = -1, uLayer_ = -1, uFill_ = -1, uText_ = -1, uPictures_ = -1;
};

}  // namespace tombola::render
