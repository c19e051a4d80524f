/*
 * Manages up to two framebuffers of one size: a plain one backed by a texture and, where samples
 * are asked for and granted, a multisampled one. Drawing goes to the multisampled one if it
 * exists, and resolve() copies it into the plain one, from which frames are shown, stretched and
 * read. The order is therefore ensure(), bindForDrawing(), draw, resolve(), then show or read.
 * Several methods change the framebuffer binding, so bind again before drawing more.
 */
#include "render/render_target.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "engine/core/log.hpp"
#include "render/dirty_area.hpp"

namespace tombola::render {

RenderTarget::~RenderTarget() { release(); }

// GL ignores the name 0 when deleting, so this also works on a half-built target. It calls GL even
// when nothing was built, so the destructor needs a current context too.
void RenderTarget::release() {
    GLuint fbos[] = {msFbo_, fbo_};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[] = {msColor_, msDepth_, depth_};
    glDeleteRenderbuffers(3, rbs);
    glDeleteTextures(1, &color_);
    msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
}

// ensure() never asks for a size below 1, so the zeros here cannot match its next request.
void RenderTarget::drop() {
    release();
    width_ = height_ = samples_ = 0;
    wantedSamples_ = -1;
}

// Takes the size from width_ and height_, which ensure() sets first. False means the plain frame
// is incomplete; a refused multisampled one only leads to the fallback.
bool RenderTarget::build(int samples, bool depth) {
    release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The texture has one level only, and GL's default minifying filter would expect mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // The plain frame is drawn into only without multisampling; the
    // multisampled one has a depth buffer of its own.
    if (depth && samples <= 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    samples_ = 0;
    if (samples > 0) {
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        if (depth) {
            glGenRenderbuffers(1, &msDepth_);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width_,
                                             height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      msDepth_);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            samples_ = samples;
        } else {
            // With depth, build(0, true) starts over from release(); 0 samples cannot reach this
            // branch again, so it recurses once at most. Without depth, the plain frame made above
            // is kept.
            GLuint rbs[] = {msColor_, msDepth_};
            glDeleteRenderbuffers(2, rbs);
            glDeleteFramebuffers(1, &msFbo_);
            msFbo_ = msColor_ = msDepth_ = 0;
            // Without multisampling the plain frame is drawn into: it needs the depth after all.
            if (depth) return build(0, true);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool RenderTarget::ensure(int width, int height, int samples, bool depth) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compares the samples asked for, not those granted. If 8 are asked for and the driver allows
    // 4, samples_ is 4, and comparing with that would rebuild on every call.
    if (width == width_ && height == height_ && samples == wantedSamples_ &&
        depth == wantedDepth_ && fbo_)
        return true;
    width_ = width;
    height_ = height;
    wantedSamples_ = samples;
    wantedDepth_ = depth;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (!build(std::min(samples, static_cast<int>(most)), depth)) {
        engine::Log::error("render: no off-screen frame of " + std::to_string(width) + "x" +
                           std::to_string(height));
        // Clears fbo_, so the next ensure() tries again even with the same arguments.
        release();
        return false;
    }
    return true;
}

void RenderTarget::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    glViewport(0, 0, width_, height_);
}

// Does nothing when drawing went straight into the plain frame. The scissor test limits blits as
// well, so it must be off for the whole frame to be copied. Read and draw stay bound to different
// framebuffers afterwards.
void RenderTarget::resolve() const {
    if (!msFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

// The box is in GL pixels, counted from the bottom left, and is copied to the same place at the
// same size.
void RenderTarget::present(const PixelBox* box) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (box)
        glBlitFramebuffer(box->x, box->y, box->x + box->w, box->y + box->h, box->x, box->y,
                          box->x + box->w, box->y + box->h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the source's plain frame, so a multisampled source must be resolved first. This target
// stays bound for drawing afterwards.
void RenderTarget::stretchFrom(const RenderTarget& source) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    glBlitFramebuffer(0, 0, source.width_, source.height_, 0, 0, width_, height_,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

namespace {

// The bound read framebuffer's pixels as a picture: rows from the top, opaque.
engine::RgbaImage readBound(int width, int height) {
    engine::RgbaImage img(width, height);
    std::vector<uint8_t> rows(img.bytes().size());
    // Rows are width * 4 bytes, so this alignment adds no padding and `rows` fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Waits until the GPU has finished the drawing, so it is costly in the middle of a frame.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom; pictures from the top.
    const size_t stride = static_cast<size_t>(width) * 4;
    // With height 3, picture row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            rows.begin() +
                static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * stride),
            stride,
            img.bytes().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
    // The frame is opaque; alpha left by blending says nothing.
    for (size_t i = 3; i < img.bytes().size(); i += 4) img.bytes()[i] = 255;
    return img;
}

}  // namespace

engine::RgbaImage RenderTarget::read() const {
    // Without a framebuffer the picture just gets the stored size, which is 0x0 after drop().
    if (!fbo_) return engine::RgbaImage(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    engine::RgbaImage img = readBound(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return img;
}

// The window's size comes from the caller, since width_ and height_ describe only this target.
void RenderTarget::stretchOntoWindow(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void RenderTarget::bindWindowForDrawing(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

engine::RgbaImage RenderTarget::readWindow(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The read buffer is a setting of the bound framebuffer, so the window must be bound first.
    // Call this before the swap, after which the back buffer's contents are undefined.
    glReadBuffer(GL_BACK);
    return readBound(std::max(width, 1), std::max(height, 1));
}

}  // namespace tombola::render
