// Where drawing and touching stop, shared by the views, the compositor and the renderer so they
// agree on what is seen, what takes touches and how large an image may grow.
#pragma once

namespace ui {

// A layer fainter than this is not drawn: at 8 bits it would change no pixel.
inline constexpr float kMinDrawnOpacity = 0.004f;
// A view more transparent than this takes no touches, as the phone does.
inline constexpr float kMinTouchableAlpha = 0.01f;
// A transform that squeezes a layer below this area factor leaves nothing to draw.
inline constexpr double kMinDrawnDeterminant = 1e-12;

// The largest side, in pixels, of a view's backing image and of a layer snapshot.
inline constexpr float kMaxImageSide = 16384;
// The largest side, in pixels, of a glow (the blur costs per pixel).
inline constexpr float kMaxGlowSide = 4096;
// The largest side, in pixels, of a rasterised subtree (within cairo's surface limits), and the
// most it may hold: one and a half screens, or this many pixels when there is no screen.
inline constexpr float kMaxCopySide = 8192;
inline constexpr double kMaxCopyScreens = 1.5;
inline constexpr double kMaxCopyPixels = 4.0 * 1024 * 1024;

}  // namespace ui
