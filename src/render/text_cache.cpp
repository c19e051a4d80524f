/*
 * Turns texts into GL textures on first request and hands out pointers to the stored entries.
 * get() stamps an entry with the current frame and endFrame() advances that count and deletes the
 * stale ones. A returned pointer survives later get() calls, since unordered_map never moves its
 * elements, but not an endFrame() that drops it.
 */
#include "render/text_cache.hpp"

namespace tombola::render {

// Needs the GL context still current, so the cache must go before the window.
TextCache::~TextCache() {
    for (auto& [key, t] : entries_) glDeleteTextures(1, &t.texture);
}

const TextTexture* TextCache::get(const std::string& content, int pixelSize,
                                  engine::TextRasterizer::Align align, bool bold) {
    if (content.empty()) return nullptr;
    // Text "a" at size 24, alignment 0, regular, gives "a", the separator, then "240r".
    std::string key = content;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += static_cast<char>('0' + static_cast<int>(align));
    key += bold ? 'b' : 'r';
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    engine::RgbaImage img = text_->render(content, pixelSize, align, bold);
    TextTexture t;
    t.lastUsed = frame_;
    t.serial = ++serials_;
    // An empty image is stored too, with texture 0, so the failed text is not rasterized again
    // each frame.
    if (!img.empty()) {
        glGenTextures(1, &t.texture);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, img.bytes().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.width = img.width();
        t.height = img.height();
    }
    auto& stored = entries_[key] = t;
    return stored.texture ? &stored : nullptr;
}

void TextCache::endFrame(uint64_t keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry used this frame has age 1 here, so keepFrames = 0 would drop even that.
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tombola::render
