#pragma once
// Every named picture the frame uses, in one array texture of square layers,
// so that a hundred balls with a hundred faces are still one draw. Layer 0 is
// plain white (for meshes and panels without a picture). Pictures are made by
// the PictureFactory on first use; the array doubles when it is full.

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/picture_factory.hpp"
#include "render/gl.hpp"

namespace tombola::render {

class PictureArray {
  public:
    explicit PictureArray(const engine::PictureFactory& factory, int layerSize = 256,
                          int firstCapacity = 128);
    ~PictureArray();
    PictureArray(const PictureArray&) = delete;
    PictureArray& operator=(const PictureArray&) = delete;

    // The layer holding the picture; 0 (white) for "" and, after one log
    // line, for a name the factory does not know. Once this frame's time for
    // making pictures is spent, a new picture waits for the next frame (and
    // shows plain white until then), so a scene with a hundred new faces
    // still starts at once.
    int layerOf(const std::string& name);
    // Starts a frame's time for making pictures; 0 ms means no limit.
    void beginFrame(double budgetMs);
    // Binds the array to a texture unit. A picture made mid-frame is ready
    // at once, smaller levels included.
    void bind(GLenum unit);
    // Whether this frame left a picture for the next (it shows white until then).
    [[nodiscard]] bool postponed() const { return postponed_; }
    [[nodiscard]] int layerCount() const { return static_cast<int>(names_.size()); }
    [[nodiscard]] int capacity() const { return capacity_; }

  private:
    void allocate(int capacity);
    void upload(int layer, const std::string& name);

    const engine::PictureFactory* factory_;
    int size_;
    int capacity_ = 0;
    GLuint texture_ = 0;
    std::unordered_map<std::string, int> layers_;
    std::vector<std::string> names_;
    std::set<std::string> unknown_;
    double budgetMs_ = 0;
    double spentMs_ = 0;
    bool postponed_ = false;
};

}  // namespace tombola::render
