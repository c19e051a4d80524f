#pragma once
// Texts drawn as textures, made once per content, size and alignment and
// kept while they are in use; a text unused for a few seconds is let go.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/gfx/text_rasterizer.hpp"
#include "render/gl.hpp"

namespace tombola::render {

struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
    uint32_t serial = 0;  // which text this is, unlike a GL name that is used again
};

class TextCache {
  public:
    explicit TextCache(engine::TextRasterizer& text) : text_(&text) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when no font is available.
    const TextTexture* get(const std::string& content, int pixelSize,
                           engine::TextRasterizer::Align align, bool bold = false);
    // The text broken into lines no wider than `maxWidth` pixels.
    [[nodiscard]] std::string wrap(const std::string& content, int pixelSize, int maxWidth) {
        return text_->wrap(content, pixelSize, maxWidth);
    }
    // Called once a frame; drops textures unused for `keepFrames` frames.
    void endFrame(uint64_t keepFrames = 300);
    [[nodiscard]] size_t size() const { return entries_.size(); }

  private:
    engine::TextRasterizer* text_;
    std::unordered_map<std::string, TextTexture> entries_;
    uint64_t frame_ = 0;
    uint32_t serials_ = 0;
};

}  // namespace tombola::render
