#pragma once
// Draws flat quads: rounded panels, discs, pictures from the picture array,
// texts, the backdrop; in frame pixels for the interface or placed in the
// world for 3D texts.

#include "engine/core/math.hpp"
#include "render/gl.hpp"
#include "render/gl_program.hpp"
#include "render/mat4.hpp"
#include "render/text_cache.hpp"

namespace tombola::render {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left and size, frame pixels, y down
};

class FlatDrawer {
public:
    FlatDrawer() = default;
    ~FlatDrawer();
    FlatDrawer(const FlatDrawer&) = delete;
    FlatDrawer& operator=(const FlatDrawer&) = delete;

    bool init();
    // Starts drawing on a frame of this size (program, blending, no depth).
    void begin(int frameWidth, int frameHeight);

    void backdrop(engine::Color top, engine::Color bottom);
    // `edge` colours a soft inner border (its alpha is the strength).
    void panel(PixelRect r, engine::Color c, float radiusPx, engine::Color edge = {0, 0, 0, 0}, float fill = 1.0f);
    void disc(PixelRect r, engine::Color c, engine::Color edge = {0, 0, 0, 0});
    void picture(PixelRect r, int layer, engine::Color tint, float fill = 1.0f);
    void text(PixelRect r, const TextTexture& t, engine::Color c);
    // Quads `width` x `height` world units centred on a world placement, in
    // its x-y plane facing -z. `pixelsPerUnit` (on screen) keeps panel edges
    // one pixel soft.
    void worldText(const Mat4& viewProj, const Mat4& model, float width, float height, const TextTexture& t,
                   engine::Color c);
    void worldPanel(const Mat4& viewProj, const Mat4& model, float width, float height, float pixelsPerUnit,
                    engine::Color c, float radiusUnits, engine::Color edge = {0, 0, 0, 0});
    void worldPicture(const Mat4& viewProj, const Mat4& model, float width, float height, int layer,
                      engine::Color tint);

private:
    void draw(const Mat4& transform, int mode, engine::Color c, engine::Color c2, float wPx, float hPx, float radius,
              float layer, float fill);
    [[nodiscard]] Mat4 pixelTransform(PixelRect r) const;
    static Mat4 worldTransform(const Mat4& viewProj, const Mat4& model, float width, float height);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    int frameW_ = 1, frameH_ = 1;
    GLint uTransform_ = -1, uUvRect_ = -1, uMode_ = -1, uColor_ = -1, uColor2_ = -1, uSize_ = -1, uRadius_ = -1,
          uLayer_ = -1, uFill_ = -1, uText_ = -1, uPictures_ = -1;
};

}  // namespace tombola::render
