#include "render/dirty_area.hpp"

#include <cmath>
#include <cstring>

namespace tombola::render {

namespace {
constexpr float kMargin = 3.0f;  // pixels round a change: soft edges, rounding
}  // namespace

void DirtyArea::addClipRect(float minX, float minY, float maxX, float maxY) {
    if (!any_) {
        minX_ = minX, minY_ = minY, maxX_ = maxX, maxY_ = maxY;
        any_ = true;
        return;
    }
    minX_ = std::min(minX_, minX), minY_ = std::min(minY_, minY);
    maxX_ = std::max(maxX_, maxX), maxY_ = std::max(maxY_, maxY);
}

void DirtyArea::addQuad(const FlatQuad& q) {
    // The unit square's corners through the quad's transform (column major).
    const float* m = q.transform;
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (float cx : {0.0f, 1.0f})
        for (float cy : {0.0f, 1.0f}) {
            const float x = m[0] * cx + m[4] * cy + m[12];
            const float y = m[1] * cx + m[5] * cy + m[13];
            const float w = m[3] * cx + m[7] * cy + m[15];
            if (!(w > 1e-6f)) {
                whole_ = true;
                return;
            }
            const float px = (x / w * 0.5f + 0.5f) * static_cast<float>(width_);
            const float py = (y / w * 0.5f + 0.5f) * static_cast<float>(height_);
            lo[0] = std::min(lo[0], px), lo[1] = std::min(lo[1], py);
            hi[0] = std::max(hi[0], px), hi[1] = std::max(hi[1], py);
        }
    addClipRect(lo[0], lo[1], hi[0], hi[1]);
}

void DirtyArea::addMesh(const ScenePass::Frame& f, size_t i) {
    const float* m = f.instances[i].model;
    const glm::vec4 clip = f.viewProj * glm::vec4(m[12], m[13], m[14], 1.0f);
    const float x = clip.x, y = clip.y, w = clip.w;
    if (!(w > 1e-3f)) {
        whole_ = true;
        return;
    }
    // The sphere round the mesh, its radius scaled as the model scales it;
    // half as wide again, for the perspective of a near sphere's outline.
    float scale = 0;
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, std::sqrt(m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] +
                                          m[c * 4 + 2] * m[c * 4 + 2]));
    const float r = f.pixelsPerTurn[i] * scale * 1.5f;
    const float px = (x / w * 0.5f + 0.5f) * static_cast<float>(width_);
    const float py = (y / w * 0.5f + 0.5f) * static_cast<float>(height_);
    addClipRect(px - r, py - r, px + r, py + r);
}

bool DirtyArea::nearlySame(const FlatQuad& a, const FlatQuad& b, float pixels, int frameWidth,
                           int frameHeight) {
    if (std::memcmp(&a, &b, sizeof(FlatQuad)) == 0) return true;
    if (pixels <= 0) return false;
    // Everything but the placement exactly.
    if (std::memcmp(a.color, b.color, sizeof a.color) != 0 ||
        std::memcmp(a.color2, b.color2, sizeof a.color2) != 0 ||
        std::memcmp(a.size, b.size, sizeof a.size) != 0 || a.radius != b.radius ||
        a.layer != b.layer || a.fill != b.fill || a.mode != b.mode || a.texture != b.texture ||
        a.textureSerial != b.textureSerial || a.depthTested != b.depthTested)
        return false;
    for (float cx : {0.0f, 1.0f})
        for (float cy : {0.0f, 1.0f}) {
            float p[2][2];
            for (int k = 0; k < 2; ++k) {
                const float* m = k == 0 ? a.transform : b.transform;
                const float x = m[0] * cx + m[4] * cy + m[12];
                const float y = m[1] * cx + m[5] * cy + m[13];
                const float w = m[3] * cx + m[7] * cy + m[15];
                if (!(w > 1e-6f)) return false;
                p[k][0] = x / w * 0.5f * static_cast<float>(frameWidth);
                p[k][1] = y / w * 0.5f * static_cast<float>(frameHeight);
            }
            if (std::fabs(p[0][0] - p[1][0]) > pixels || std::fabs(p[0][1] - p[1][1]) > pixels)
                return false;
        }
    return true;
}

void DirtyArea::addChanges(std::span<const FlatQuad> before, std::span<const FlatQuad> now,
                           float stillPixels) {
    auto same = [](const FlatQuad& a, const FlatQuad& b) {
        return std::memcmp(&a, &b, sizeof(FlatQuad)) == 0;
    };
    // The same count: each quad against its own place, so two changes far
    // apart (a counter's digits, a light) do not take in all between them.
    if (before.size() == now.size()) {
        for (size_t i = 0; i < now.size() && !whole_; ++i)
            if (!nearlySame(before[i], now[i], stillPixels, width_, height_)) {
                addQuad(before[i]);
                addQuad(now[i]);
            }
        return;
    }
    // Quads that came or went (a text shown, a panel hidden) sit between
    // the run both frames start with and the run both end with.
    size_t head = 0;
    while (head < before.size() && head < now.size() && same(before[head], now[head])) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           same(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    for (size_t i = head; i + tail < before.size() && !whole_; ++i) addQuad(before[i]);
    for (size_t i = head; i + tail < now.size() && !whole_; ++i) addQuad(now[i]);
}

void DirtyArea::addChanges(const ScenePass::Frame& before, const ScenePass::Frame& now,
                           float stillPixels) {
    if (before.hasView != now.hasView || (now.hasView && before.viewProj != now.viewProj)) {
        whole_ = true;
        return;
    }
    // Batch by batch in draw order. A batch of the same make-up in both
    // frames at the same place boxes only its instances that changed; one
    // that differs (the singles sorted again by distance as the drum turns,
    // a ball gone over to its coarse stand-in) boxes every instance of it in
    // both frames. Outside those boxes every mesh drawn is the same and drawn
    // in the same order among the others there, so its pixels are too.
    auto addBatch = [this](const ScenePass::Frame& f, const ScenePass::Batch& b) {
        for (size_t i = b.first; i < b.first + static_cast<size_t>(b.count) && !whole_; ++i)
            addMesh(f, i);
    };
    const size_t common = std::min(before.batches.size(), now.batches.size());
    for (size_t b = 0; b < common && !whole_; ++b) {
        const auto &x = before.batches[b], &y = now.batches[b];
        if (x.meshId != y.meshId || x.count != y.count || x.transparent != y.transparent ||
            x.doubleSided != y.doubleSided) {
            addBatch(before, x);
            addBatch(now, y);
            continue;
        }
        for (size_t k = 0; k < static_cast<size_t>(y.count) && !whole_; ++k) {
            const size_t i = x.first + k, j = y.first + k;
            // Changes below the still threshold are no change here either.
            if (std::memcmp(&before.instances[i], &now.instances[j], sizeof(InstanceData)) == 0)
                continue;
            const InstanceData &p = before.instances[i], &q = now.instances[j];
            float moved = 0, turned = 0;
            for (int c = 0; c < 12; ++c)
                turned = std::max(turned, std::fabs(p.model[c] - q.model[c]));
            for (int c = 12; c < 16; ++c)
                moved = std::max(moved, std::fabs(p.model[c] - q.model[c]));
            const bool looks = std::memcmp(p.color, q.color, sizeof p.color) != 0 ||
                               std::memcmp(p.emissive, q.emissive, sizeof p.emissive) != 0 ||
                               std::memcmp(p.params, q.params, sizeof p.params) != 0;
            if (!looks && moved * now.pixelsPerUnit[j] <= stillPixels &&
                turned * now.pixelsPerTurn[j] <= stillPixels)
                continue;
            addMesh(before, i);
            addMesh(now, j);
        }
    }
    for (size_t b = common; b < before.batches.size() && !whole_; ++b)
        addBatch(before, before.batches[b]);
    for (size_t b = common; b < now.batches.size() && !whole_; ++b) addBatch(now, now.batches[b]);
}

namespace {
bool overlaps(const DirtyArea& one, const PixelBox& box) {
    const PixelBox b = one.box();
    return b.x < box.x + box.w && box.x < b.x + b.w && b.y < box.y + box.h && box.y < b.y + b.h;
}
}  // namespace

bool DirtyArea::reaches(const FlatQuad& q, const PixelBox& box, int frameWidth, int frameHeight) {
    DirtyArea one(frameWidth, frameHeight);
    one.addQuad(q);
    return one.whole() || overlaps(one, box);
}

bool DirtyArea::reaches(const ScenePass::Frame& f, size_t instance, const PixelBox& box,
                        int frameWidth, int frameHeight) {
    DirtyArea one(frameWidth, frameHeight);
    one.addMesh(f, instance);
    return one.whole() || overlaps(one, box);
}

PixelBox DirtyArea::box() const {
    if (whole_ || !any_) return {0, 0, width_, height_};
    const int x0 = std::max(0, static_cast<int>(std::floor(minX_ - kMargin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY_ - kMargin)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(maxX_ + kMargin)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(maxY_ + kMargin)));
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace tombola::render
