#pragma once
// Where things stand in the game scene, in world units. The drum stands on
// the left, the board of all numbers on the right; the bowl camera sees the
// bowl and the board, the drum camera looks into the drum's chute.

#include "draw/cuenco.hpp"
#include "engine/core/math.hpp"

namespace tombola::scenes::layout {

// The carrier's starting place at the bowl; the bowl's ball rests here.
inline constexpr engine::Vec3 kCarrierHome = tombola::kCarrierHome;

// The board: cell n (1..100) stands in row (n-1)/10, column (n-1)%10.
inline constexpr engine::Vec3 kBoardOrigin{20.0f, -11.0f, 30.0f};
inline constexpr float kCellPitch = 1.7f;
inline constexpr int kBoardColumns = 10;

inline engine::Vec3 cellLocal(int n) {
    int i = n - 1;
    return {static_cast<float>(i % kBoardColumns) * kCellPitch,
            -static_cast<float>(i / kBoardColumns) * kCellPitch, 0.0f};
}

// Cameras: the bowl camera (board and bowl) and the drum camera.
inline constexpr engine::Vec3 kBowlCameraPos{18.5f, -18.5f, -2.0f};
inline constexpr engine::Vec3 kBowlCameraIntroPos{6.0f, -12.0f, 8.0f};
inline constexpr engine::Vec3 kDrumCameraOffset{0.0f, -1.5f, -16.0f};  // from the drum's centre

// Waypoints of the carrier; the last is the display point before the camera.
inline constexpr engine::Vec3 kDesvio{11.6f, -17.5f, 27.0f};
inline constexpr engine::Vec3 kDesvio1{12.0f, -17.0f, 22.0f};
inline constexpr engine::Vec3 kDesvio2{15.5f, -21.0f, 14.0f};

}  // namespace tombola::scenes::layout
