#pragma once
// Places a scene's interface for its window. Every element keeps the
// rectangle and type size it was built with (its design, on the 1920x1080
// landscape screen); each layout starts from those and moves whole controls:
// a button with its labels and icons, a panel with all it holds. Placement
// is all it changes, so names, bindings and the game stay as they are.

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/rect.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/ui/widget.hpp"

namespace tombola::engine {

// The window as a layout sees it: the interface space in units, the units a
// density-independent pixel takes, and the part clear of the device's
// insets.
struct LayoutFrame {
    float width = 1920, height = 1080;
    float unitsPerDip = 1;
    Rect safe{960, 540, 1920, 1080};
    [[nodiscard]] bool portrait() const { return height > width; }
    [[nodiscard]] float dp(float dips) const { return dips * unitsPerDip; }
    [[nodiscard]] Rect whole() const { return {width / 2, height / 2, width, height}; }
    static LayoutFrame of(const ScreenMetrics& screen);
};

// `area`'s largest rectangle of `src`'s shape, centred in it.
Rect fitInto(const Rect& src, const Rect& area);

class LayoutPlacer {
  public:
    // Takes every interface element of the scene as its design.
    explicit LayoutPlacer(Scene& scene);

    // Every element back to its design.
    void reset();
    // The design rectangle of an object's control: its button's (or its own
    // element's), or, for a group, the one round all its elements.
    [[nodiscard]] Rect design(const Object& o) const;
    // Moves and scales the control and everything below it so that its
    // design rectangle becomes `to`; type scales with the smaller stretch.
    void place(Object& o, const Rect& to);
    // The same by name; false (and nothing moved) when there is no such object.
    bool place(std::string_view name, const Rect& to);
    // Keeps the design's shape: the largest such rectangle in `area`.
    bool fit(std::string_view name, const Rect& area);
    // Sets one object's own elements to a rectangle, its children untouched.
    bool setOwn(std::string_view name, const Rect& to);
    [[nodiscard]] Object* find(std::string_view name) const { return scene_->find(name); }
    [[nodiscard]] Rect design(std::string_view name) const;

  private:
    struct Entry {
        Ref<Widget> widget;
        Rect rect;
        float fontSize = 0;
    };
    [[nodiscard]] const Entry* entryOf(const Widget* w) const;
    void collect(const Object& o, std::vector<const Entry*>& out) const;

    Scene* scene_;
    std::vector<Entry> entries_;
    std::unordered_map<const Widget*, size_t> index_;
};

}  // namespace tombola::engine
