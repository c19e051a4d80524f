#pragma once

// The codes stored under the keys of keys.hpp, and the sizes the key series
// are built on. Stored values are plain ints; code() turns a code into one.

#include <cstdint>
#include <type_traits>

namespace tombola {

// Under "SaveNumeroBolas".
enum class BallSet : std::int32_t { Range = 0, Balls75 = 1, Balls90 = 2, Letters = 3 };
// Under "SaveParImpar" and "PreSaveParImpar".
enum class Parity : std::int32_t { All = 0, Even = 1, Odd = 2 };
// Under "BolaColor": the look of standard balls.
enum class BallLook : std::int32_t { Coloured = 0, Wooden = 1 };
// Under "SaveIdioma".
enum class Language : std::int32_t { English = 0, Spanish = 1, Portuguese = 2, French = 3 };
// Under "Publicidad".
enum class AdvertGate : std::int32_t { Idle = 0, Requested = 1, TurnOver = 2, GameStarting = 3 };
// Under "SaveAudio": 0 is on, so a fresh install has sound.
enum class Sound : std::int32_t { On = 0, Off = 1 };
// Under "AudPor2": 0 is twice, so a fresh install calls each number twice.
enum class CallTimes : std::int32_t { Twice = 0, Once = 1 };
// Under "BomboImage".
enum class DrumLook : std::int32_t { Mesh = 0, BarGrid = 1 };

template <class Code>
requires std::is_enum_v<Code>
constexpr std::int32_t code(Code c) { return static_cast<std::int32_t>(c); }

inline constexpr int kMaxBall = 100;      // highest ball number of any game
inline constexpr int kLetterCount = 27;   // letter balls, indices 0..26
inline constexpr int kLastTenSlots = 10;  // last-ten panel slots, 0 the oldest
inline constexpr int kLanguageCount = 4;

}  // namespace tombola
