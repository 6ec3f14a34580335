// Curves, options and transitions of view animations.
#pragma once

namespace ui {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

enum class AnimationTransition { None, FlipFromLeft, FlipFromRight };

// Bits for View::animate and View::transition.
using AnimationOptions = unsigned;
namespace AnimationOption {
inline constexpr AnimationOptions None = 0;
inline constexpr AnimationOptions BeginFromCurrentState = 1u << 2;
inline constexpr AnimationOptions Repeat = 1u << 3;  // without end
inline constexpr AnimationOptions Autoreverse = 1u << 4;
inline constexpr AnimationOptions CurveEaseInOut = 0u << 16;
inline constexpr AnimationOptions CurveEaseIn = 1u << 16;
inline constexpr AnimationOptions CurveEaseOut = 2u << 16;
inline constexpr AnimationOptions CurveLinear = 3u << 16;
inline constexpr AnimationOptions TransitionFlipFromLeft = 1u << 20;
inline constexpr AnimationOptions TransitionFlipFromRight = 2u << 20;
}  // namespace AnimationOption

}  // namespace ui
