/*
 * Samples the same sixteen pixels of the window's back buffer on both sides of a swap and judges
 * whether the picture stayed. Each before() serves one after(), which uses up its sample.
 */
#include "render/back_buffer_probe.hpp"

#include <algorithm>
#include <cstdlib>

#include "render/gl.hpp"

namespace tombola::render {

void BackBufferProbe::read(Pixels& into) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Points spread over the frame, off its centre lines.
    for (int i = 0; i < kPoints; ++i) {
        // A four by four grid, each point lowered or raised by its index: in an 800 by 600 frame,
        // point 5 is at x 300, y 230.
        const int x = (2 * (i % 4) + 1) * width_ / 8, y = (2 * (i / 4) + 1) * height_ / 8 + i;
        glReadPixels(x, std::min(y, height_ - 1), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     into[static_cast<size_t>(i)].data());
    }
}

void BackBufferProbe::before(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    read(was_);
    taken_ = true;
}

bool BackBufferProbe::after() {
    if (!taken_) return false;
    taken_ = false;
    Pixels now{};
    read(now);
    int differing = 0, distinct = 0;
    for (size_t i = 0; i < was_.size(); ++i) {
        // Alpha is ignored, and a channel may be off by 2.
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(was_[i][c] - now[i][c]) > 2) ++differing;
        int away = 0;
        for (size_t c = 0; c < 3; ++c) away += std::abs(was_[i][c] - was_[0][c]);
        if (i > 0 && away > 6) ++distinct;
    }
    // At least four points must differ clearly from the first.
    return differing == 0 && distinct >= 4;
}

}  // namespace tombola::render
