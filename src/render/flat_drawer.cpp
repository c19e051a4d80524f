#include "render/flat_drawer.hpp"

#include "render/shader_sources.hpp"

namespace tombola::render {

namespace {
enum Mode { kPanel = 0, kPicture = 1, kText = 2, kBackdrop = 3, kDisc = 4 };
}  // namespace

FlatDrawer::~FlatDrawer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool FlatDrawer::init() {
    if (!program_.build("flat", shaders::kFlatVertex, shaders::kFlatFragment)) return false;
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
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

void FlatDrawer::begin(int frameWidth, int frameHeight) {
    frameW_ = frameWidth > 0 ? frameWidth : 1;
    frameH_ = frameHeight > 0 ? frameHeight : 1;
    program_.use();
    glUniform1i(uText_, 1);
    glUniform1i(uPictures_, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Mat4 FlatDrawer::pixelTransform(PixelRect r) const {
    Mat4 t;
    float W = static_cast<float>(frameW_), H = static_cast<float>(frameH_);
    t.at(0, 0) = 2.0f * r.w / W;
    t.at(0, 3) = 2.0f * r.x / W - 1.0f;
    t.at(1, 1) = -2.0f * r.h / H;
    t.at(1, 3) = 1.0f - 2.0f * r.y / H;
    return t;
}

void FlatDrawer::draw(const Mat4& transform, int mode, engine::Color c, engine::Color c2, float wPx, float hPx,
                      float radius, float layer, float fill) {
    glUniformMatrix4fv(uTransform_, 1, GL_FALSE, transform.m.data());
    glUniform4f(uUvRect_, 0, 0, 1, 1);
    glUniform1i(uMode_, mode);
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    glUniform4f(uColor2_, c2.r, c2.g, c2.b, c2.a);
    glUniform2f(uSize_, wPx, hPx);
    glUniform1f(uRadius_, radius);
    glUniform1f(uLayer_, layer);
    glUniform1f(uFill_, fill);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void FlatDrawer::backdrop(engine::Color top, engine::Color bottom) {
    draw(pixelTransform({0, 0, static_cast<float>(frameW_), static_cast<float>(frameH_)}), kBackdrop, top, bottom,
         static_cast<float>(frameW_), static_cast<float>(frameH_), 0, 0, 1);
}

void FlatDrawer::panel(PixelRect r, engine::Color c, float radiusPx, engine::Color edge, float fill) {
    draw(pixelTransform(r), kPanel, c, edge, r.w, r.h, radiusPx, 0, fill);
}

void FlatDrawer::disc(PixelRect r, engine::Color c, engine::Color edge) {
    draw(pixelTransform(r), kDisc, c, edge, r.w, r.h, 0, 0, 1);
}

void FlatDrawer::picture(PixelRect r, int layer, engine::Color tint, float fill) {
    draw(pixelTransform(r), kPicture, tint, {}, r.w, r.h, 0, static_cast<float>(layer), fill);
}

void FlatDrawer::text(PixelRect r, const TextTexture& t, engine::Color c) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    draw(pixelTransform(r), kText, c, {}, r.w, r.h, 0, 0, 1);
    glActiveTexture(GL_TEXTURE0);
}

Mat4 FlatDrawer::worldTransform(const Mat4& viewProj, const Mat4& model, float width, float height) {
    // Corner (0,0) is the quad's top-left; it lies in the object's x-y plane
    // facing -z, like MeshBuilder::quad.
    Mat4 local;
    local.at(0, 0) = width;
    local.at(0, 3) = -0.5f * width;
    local.at(1, 1) = -height;
    local.at(1, 3) = 0.5f * height;
    return viewProj * model * local;
}

void FlatDrawer::worldText(const Mat4& viewProj, const Mat4& model, float width, float height, const TextTexture& t,
                           engine::Color c) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    draw(worldTransform(viewProj, model, width, height), kText, c, {}, width, height, 0, 0, 1);
    glActiveTexture(GL_TEXTURE0);
}

void FlatDrawer::worldPanel(const Mat4& viewProj, const Mat4& model, float width, float height, float pixelsPerUnit,
                            engine::Color c, float radiusUnits, engine::Color edge) {
    draw(worldTransform(viewProj, model, width, height), kPanel, c, edge, width * pixelsPerUnit,
         height * pixelsPerUnit, radiusUnits * pixelsPerUnit, 0, 1);
}

void FlatDrawer::worldPicture(const Mat4& viewProj, const Mat4& model, float width, float height, int layer,
                              engine::Color tint) {
    draw(worldTransform(viewProj, model, width, height), kPicture, tint, {}, width, height, 0,
         static_cast<float>(layer), 1);
}

}  // namespace tombola::render
