#pragma once
// Whether the window's back buffer keeps its picture across a swap (some
// drivers keep it, others hand back an old or blank one): a few of its
// pixels read just before the swap, read again just after and compared.
// A frame of one colour says nothing (an old buffer would match it too).

#include <array>
#include <cstdint>

namespace tombola::render {

class BackBufferProbe {
  public:
    // Reads the points of a back buffer of this size (before the swap).
    void before(int width, int height);
    // Reads them again (after the swap): true when they are all as they were
    // and the frame had colours enough to tell. False without a before().
    bool after();
    [[nodiscard]] bool taken() const { return taken_; }

  private:
    static constexpr int kPoints = 16;
    using Pixels = std::array<std::array<uint8_t, 4>, kPoints>;
    void read(Pixels& into) const;

    int width_ = 0, height_ = 0;
    bool taken_ = false;
    Pixels was_{};
};

}  // namespace tombola::render
