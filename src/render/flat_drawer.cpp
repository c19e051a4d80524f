/*
 * Turns each shape call into one FlatQuad record, and later draws a range of those records with
 * one shader program and one shared unit square. The shape calls all end in draw(), which only
 * appends to the list, so GL sees nothing of them until submit(). init() must have succeeded
 * before submit(), and begin() comes before the shape calls because its frame size and depth flag
 * go into the quads they build. Quads are blended in list order, so the order of calls decides
 * what lies on top.
 */
#include "render/flat_drawer.hpp"

#include <algorithm>

#include "render/dirty_area.hpp"
#include "render/shader_sources.hpp"

namespace tombola::render {

namespace {
// These numbers are stored in FlatQuad::mode and handed unchanged to uMode, so they must agree
// with what the flat shaders expect.
enum Mode { kPanel = 0, kPicture = 1, kText = 2, kBackdrop = 3, kDisc = 4 };
}  // namespace

FlatDrawer::~FlatDrawer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool FlatDrawer::init() {
    if (!program_.build("flat", shaders::kFlatVertex, shaders::kFlatFragment)) return false;
    // In strip order: the two triangles share the diagonal from (1,0) to (0,1) and fill the unit
    // square.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // This records the bound vbo_ in the vertex array, which is why submit() binds only vao_.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    uTransform_ = program_.uniform("uTransform");
    uUvRect_ = program_.uniform("uUvRect");
    uMode_ = program_.uniform("uMode");
    uColor_ = program_.uniform("uColor");
    uColor2_ = program_.uniform("uColor2");
    uSize_ = program_.uniform("uSizePx");
    uRadius_ = program_.uniform("uRadiusPx");
    uLayer_ = program_.uniform("uLayer");
    uFill_ = program_.uniform("uFill");
    uText_ = program_.uniform("uText");
    uPictures_ = program_.uniform("uPictures");
    return true;
}

void FlatDrawer::begin(int frameWidth, int frameHeight, bool depthTested) {
    // pixelTransform() divides by the frame size, so zero or less becomes 1.
    frameW_ = frameWidth > 0 ? frameWidth : 1;
    frameH_ = frameHeight > 0 ? frameHeight : 1;
    depthTested_ = depthTested;
}

void FlatDrawer::submit(size_t from, size_t to, const PixelBox* box, int frameWidth,
                        int frameHeight) {
    // An end past the list is cut to its size; an empty range returns before any GL state is
    // touched.
    to = std::min(to, quads_.size());
    if (from >= to) return;
    program_.use();
    // Texts are read from unit 1 and the picture array from unit 0. Only the text is bound below,
    // so the array must already be on unit 0.
    glUniform1i(uText_, 1);
    glUniform1i(uPictures_, 0);
    // Both transform builders flip y, which reverses the winding, so culling could drop the quads.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // This blend expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    // Matches neither 0 nor 1, so the first quad drawn sets the depth test whatever state came
    // before.
    int depth = -1;
    for (size_t i = from; i < to; ++i) {
        const FlatQuad& q = quads_[i];
        if (box && !DirtyArea::reaches(q, *box, frameWidth, frameHeight)) continue;
        if (q.depthTested != depth) {
            depth = q.depthTested;
            if (depth)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
        }
        // Unit 0 is made active again so that later binds do not land on the text unit. A quad
        // without a texture leaves the last text bound.
        if (q.texture) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, q.texture);
            glActiveTexture(GL_TEXTURE0);
        }
        glUniformMatrix4fv(uTransform_, 1, GL_FALSE, q.transform);
        glUniform4f(uUvRect_, 0, 0, 1, 1);
        glUniform1i(uMode_, q.mode);
        glUniform4fv(uColor_, 1, q.color);
        glUniform4fv(uColor2_, 1, q.color2);
        glUniform2f(uSize_, q.size[0], q.size[1]);
        glUniform1f(uRadius_, q.radius);
        glUniform1f(uLayer_, q.layer);
        glUniform1f(uFill_, q.fill);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    // Depth writes must come back on, since the mask also blocks clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Maps the unit square to clip space with y turned over. In a 200 x 100 frame, the rectangle {50,
// 0, 100, 50} starts at (-0.5, 1) and is scaled by (1, -1), so it ends at (0.5, 0).
glm::mat4 FlatDrawer::pixelTransform(PixelRect r) const {
    const float W = static_cast<float>(frameW_), H = static_cast<float>(frameH_);
    const glm::mat4 moved = glm::translate(
        glm::mat4(1.0f), glm::vec3(2.0f * r.x / W - 1.0f, 1.0f - 2.0f * r.y / H, 0.0f));
    return glm::scale(moved, glm::vec3(2.0f * r.w / W, -2.0f * r.h / H, 1.0f));
}

void FlatDrawer::draw(const glm::mat4& transform, int mode, engine::Color c, engine::Color c2,
                      float wPx, float hPx, float radius, float layer, float fill,
                      const TextTexture* text) {
    // Zeroed first, as DirtyArea compares whole quads byte for byte.
    FlatQuad q{};
    std::copy_n(glm::value_ptr(transform), 16, q.transform);
    q.color[0] = c.r, q.color[1] = c.g, q.color[2] = c.b, q.color[3] = c.a;
    q.color2[0] = c2.r, q.color2[1] = c2.g, q.color2[2] = c2.b, q.color2[3] = c2.a;
    q.size[0] = wPx;
    q.size[1] = hPx;
    q.radius = radius;
    q.layer = layer;
    q.fill = fill;
    q.mode = mode;
    q.texture = text ? text->texture : 0;
    // The serial lets a comparison notice new text held under the same texture name.
    q.textureSerial = text ? text->serial : 0;
    q.depthTested = depthTested_ ? 1 : 0;
    quads_.push_back(q);
}

void FlatDrawer::backdrop(engine::Color top, engine::Color bottom) {
    draw(pixelTransform({0, 0, static_cast<float>(frameW_), static_cast<float>(frameH_)}),
         kBackdrop, top, bottom, static_cast<float>(frameW_), static_cast<float>(frameH_), 0, 0, 1);
}

void FlatDrawer::panel(PixelRect r, engine::Color c, float radiusPx, engine::Color edge,
                       float fill) {
    draw(pixelTransform(r), kPanel, c, edge, r.w, r.h, radiusPx, 0, fill);
}

void FlatDrawer::disc(PixelRect r, engine::Color c, engine::Color edge) {
    draw(pixelTransform(r), kDisc, c, edge, r.w, r.h, 0, 0, 1);
}

void FlatDrawer::picture(PixelRect r, int layer, engine::Color tint, float fill) {
    draw(pixelTransform(r), kPicture, tint, {}, r.w, r.h, 0, static_cast<float>(layer), fill);
}

void FlatDrawer::text(PixelRect r, const TextTexture& t, engine::Color c) {
    draw(pixelTransform(r), kText, c, {}, r.w, r.h, 0, 0, 1, &t);
}

glm::mat4 FlatDrawer::worldTransform(const glm::mat4& viewProj, const glm::mat4& model, float width,
                                     float height) {
    // Corner (0,0) is the quad's top-left; it lies in the object's x-y plane
    // facing -z, like MeshBuilder::quad.
    const glm::mat4 local =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f * width, 0.5f * height, 0.0f)),
                   glm::vec3(width, -height, 1.0f));
    return viewProj * model * local;
}

void FlatDrawer::worldText(const glm::mat4& viewProj, const glm::mat4& model, float width,
                           float height, const TextTexture& t, engine::Color c) {
    draw(worldTransform(viewProj, model, width, height), kText, c, {}, width, height, 0, 0, 1, &t);
}

void FlatDrawer::worldPanel(const glm::mat4& viewProj, const glm::mat4& model, float width,
                            float height, float pixelsPerUnit, engine::Color c, float radiusUnits,
                            engine::Color edge) {
    // Size and radius go to the shader in pixels while the placement stays in world units: 2 units
    // at 100 pixels per unit give 200, and a radius of 0.1 gives 10.
    draw(worldTransform(viewProj, model, width, height), kPanel, c, edge, width * pixelsPerUnit,
         height * pixelsPerUnit, radiusUnits * pixelsPerUnit, 0, 1);
}

void FlatDrawer::worldPicture(const glm::mat4& viewProj, const glm::mat4& model, float width,
                              float height, int layer, engine::Color tint) {
    draw(worldTransform(viewProj, model, width, height), kPicture, tint, {}, width, height, 0,
         static_cast<float>(layer), 1);
}

}  // namespace tombola::render
