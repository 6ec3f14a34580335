// Composes a window's layer tree into one image, only when something changed or animates.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"

namespace ui {

class Layer;

// Turns a window's layer tree into one image at the device scale, only when something changed or
// animates. Each frame redraws just the damaged device rectangle: the union of where changed layers
// were and are. A frame tick (at most 60 per second) runs only while a frame is due.
class Compositor {
 public:
  static constexpr double kFrameInterval = 1.0 / 60;

  // `pointSize`: the window's size in points; `scale`: device pixels per point.
  Compositor(Layer& root, gfx::Size pointSize, float scale);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // Something in the tree changed: a frame is due.
  void setNeedsFrame();
  // True when a change or a running animation makes the next frame differ from the last.
  bool needsFrame() const;
  // Runs the layout and drawing pass and composes a frame when one is due; false (and no work)
  // when nothing changed.
  bool composeIfNeeded();
  // Composes the whole screen again, due or not.
  void composeFull();

  // The last composed frame at the device scale. It stays as it is: its pixels are shared, not
  // copied, and the next frame is composed on a copy only while such a picture is still kept.
  gfx::Image image() const;
  // Frames composed so far.
  std::uint64_t frameCount() const { return mFrames; }
  // The device-pixel rectangle the last frame redrew (null when it redrew nothing).
  gfx::Rect lastDamage() const { return mLastDamage; }
  bool isFrameTimerActive() const { return mFrameTimer.isActive(); }
  float scale() const { return mScale; }
  gfx::Size pixelSize() const;

  // A view asked for layout; the window lays out on its next turn even when no frame is drawn.
  void setNeedsLayout() {
    mLayoutDue = true;
    setNeedsFrame();
  }
  // Whether layout was asked for since the last call, clearing the request.
  bool takeLayoutDue() {
    const bool due = mLayoutDue;
    mLayoutDue = false;
    return due;
  }

  // Runs before each frame: the window's layout and backing-image pass.
  std::function<void()> onPrepare;
  // Called on each frame tick while a frame is due; the host composes and shows it.
  std::function<void()> onFrame;

  // A layer leaves the tree: where it was drawn needs redrawing.
  void layerRemoved(Layer& layer);

 private:
  void scheduleTick();
  void tick();
  void compose(bool full);
  // Also records, per layer, what the renderer's shortcuts need (see RenderCache); returns whether
  // the layer's subtree animates.
  bool collectDamage(Layer& layer, const gfx::AffineTransform& parentToDevice, double time,
                     bool ancestorChanged, bool ancestorInMotion, gfx::Rect& damage);
  void addSubtreeRects(Layer& layer, gfx::Rect& damage);

  Layer& mRoot;
  gfx::Size mPointSize;
  float mScale;
  std::unique_ptr<gfx::OffscreenCanvas> mCanvas;
  // The references the canvas holds on its pixels itself; more mean a frame handed out is kept.
  unsigned mCanvasReferences = 0;
  core::Timer mFrameTimer;
  bool mDirty = true;
  bool mLayoutDue = true;
  bool mComposing = false;
  double mLastTick = -1e300;
  std::uint64_t mFrames = 0;
  gfx::Rect mPendingDamage = gfx::Rect::null();
  gfx::Rect mLastDamage = gfx::Rect::null();
};

}  // namespace ui
