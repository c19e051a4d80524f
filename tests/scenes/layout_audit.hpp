#pragma once
// Reads a laid-out scene as a caller sees it: the window rectangle of every
// shown control and text, in density-independent pixels, and the faults
// against the rules every screen keeps at every window size: each touch
// control wholly inside the window's safe area, at least 48 dip both ways,
// clear of every other control; each text inside the window, not set so
// small to fit that it is unreadable, not over another text.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/rect.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/gfx/text_rasterizer.hpp"

namespace tombola::test {

struct AuditedItem {
    std::string name;
    engine::Rect dip;  // window rectangle, density-independent pixels
    bool control = false;
    std::string text;
    float textDip = 0;  // drawn type size after any shrinking to fit
};

struct LayoutAudit {
    std::vector<AuditedItem> items;
    std::vector<std::string> faults;  // each names its control
};

LayoutAudit auditLayout(const engine::Scene& scene, const engine::ScreenMetrics& screen,
                        engine::TextRasterizer& text);

// The presented ball's height on the window, dip; 0 when none is shown.
float presentedBallDip(const engine::Scene& scene, const engine::ScreenMetrics& screen);

// The rectangle round a world box's eight corners as `camera` draws them in
// an interface space of unitsW x unitsH, in or out of its viewport; nothing
// when a corner lies behind the camera.
std::optional<engine::Rect> projectedBox(const engine::Camera& camera,
                                         const engine::CameraFraming::Box& box, float unitsW,
                                         float unitsH);

}  // namespace tombola::test
