/*
 * Turns picture names into layers of one array texture. On a name's first use layerOf() has the
 * factory generate the picture, and upload() premultiplies it and copies it in with its smaller
 * levels. names_ lists the names by layer and layers_ maps them back, so the whole texture can be
 * remade from names_ when it has to grow. beginFrame() resets the time account that layerOf()
 * checks and charges. The constructor and destructor make GL calls, so a context must be current
 * for both.
 */
#include "render/picture_array.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/log.hpp"

namespace tombola::render {

namespace {
// Premultiplied alpha: filtering then never pulls the clear corners' black
// into a ball's edge.
void premultiply(std::vector<uint8_t>& px) {
    for (size_t i = 0; i < px.size(); i += 4) {
        // The 127 added below rounds to nearest: colour 201 at alpha 128 gives 25855 / 255 = 101,
        // where plain division would give 100.
        unsigned a = px[i + 3];
        for (size_t k = 0; k < 3; ++k)
            px[i + k] = static_cast<uint8_t>((px[i + k] * a + 127) / 255);
    }
}
// Counts the levels down to 1x1: size 256 gives 1 + 8 = 9. Storage and copying both use it, so
// they agree on the chain.
int mipLevels(int size) {
    return 1 + static_cast<int>(std::floor(std::log2(static_cast<double>(size))));
}

// Half size by averaging 2x2 blocks (of premultiplied texels, so edges stay clean).
std::vector<uint8_t> halve(const std::vector<uint8_t>& px, int size) {
    int half = std::max(size / 2, 1);
    std::vector<uint8_t> out(static_cast<size_t>(half) * static_cast<size_t>(half) * 4);
    // The clamp matters only for size 1, where all four samples become the same texel. An odd size
    // loses its last row and column: 5 halves to 2 and reads 0 to 3.
    auto at = [&](int x, int y, int k) {
        return static_cast<unsigned>(
            px[(static_cast<size_t>(std::min(y, size - 1)) * static_cast<size_t>(size) +
                static_cast<size_t>(std::min(x, size - 1))) *
                   4 +
               static_cast<size_t>(k)]);
    };
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int k = 0; k < 4; ++k)
                out[(static_cast<size_t>(y) * static_cast<size_t>(half) + static_cast<size_t>(x)) *
                        4 +
                    static_cast<size_t>(k)] =
                    static_cast<uint8_t>((at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) +
                                          at(2 * x, 2 * y + 1, k) + at(2 * x + 1, 2 * y + 1, k) +
                                          2) /
                                         4);
    return out;
}
}  // namespace

PictureArray::PictureArray(const engine::PictureFactory& factory, int layerSize, int firstCapacity)
    : factory_(&factory), size_(layerSize) {
    allocate(firstCapacity);
    names_.push_back("white");
    layers_["white"] = 0;
    // The empty name shares layer 0 without an entry in names_, so layerCount() is 1 here and the
    // next picture gets layer 1.
    layers_[""] = 0;
    upload(0, "white");
}

PictureArray::~PictureArray() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Drops the old texture with its contents, so the caller must upload the layers again.
void PictureArray::allocate(int capacity) {
    if (texture_) glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    int levels = mipLevels(size_);
    // The mipmap filter below needs every level down to 1x1, or the texture is incomplete.
    for (int level = 0, s = size_; level<levels; ++level, s = s> 1 ? s / 2 : 1)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, s, s, capacity, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    capacity_ = capacity;
}

void PictureArray::upload(int layer, const std::string& name) {
    auto img = factory_->generate(name, size_);
    if (!img) return;
    premultiply(img->bytes());
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The smaller levels are made here for this layer alone: the GPU's
    // mipmap generation would redo every layer for each new picture.
    std::vector<uint8_t> level = std::move(img->bytes());
    // Each level is halved from the one just sent, so the order must run from large to small.
    for (int l = 0, s = size_; l < mipLevels(size_); ++l) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, l, 0, 0, layer, s, s, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        level.data());
        if (s > 1) {
            level = halve(level, s);
            s /= 2;
        }
    }
}

int PictureArray::layerOf(const std::string& name) {
    auto it = layers_.find(name);
    if (it != layers_.end()) return it->second;
    if (!engine::PictureFactory::knows(name)) {
        if (unknown_.insert(name).second)
            engine::Log::warning("render: no picture named \"" + name + "\"");
        return 0;
    }
    // Checked before the work, not after: the last picture may overrun the budget, but each frame
    // can make at least one.
    if (budgetMs_ > 0 && spentMs_ >= budgetMs_) {
        postponed_ = true;
        // Not stored in layers_, so the next call for this name tries again.
        return 0;
    }
    const auto started = std::chrono::steady_clock::now();
    if (layerCount() >= capacity_) {
        // Texture arrays cannot grow in place; remake the pictures into a
        // larger one (rare: the first capacity covers a usual game).
        allocate(capacity_ * 2);
        // The new name is not in names_ yet, so only the earlier pictures are remade, each at its
        // old layer; layers already handed out stay valid.
        for (int i = 0; i < layerCount(); ++i) upload(i, names_[static_cast<size_t>(i)]);
    }
    int layer = layerCount();
    names_.push_back(name);
    layers_[name] = layer;
    upload(layer, name);
    spentMs_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return layer;
}

void PictureArray::beginFrame(double budgetMs) {
    budgetMs_ = budgetMs;
    spentMs_ = 0;
    postponed_ = false;
}

void PictureArray::bind(GLenum unit) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
}

}  // namespace tombola::render
