// A node of the compositing tree: geometry, appearance, contents, sublayers and animations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/KeyPath.h"
#include "Platform/UI/LayerAnimation.h"
#include "Platform/UI/LayerState.h"

namespace gfx {
class Canvas;
}

namespace ui {

class View;
class Compositor;
struct RenderCache;
struct FlipTransition;

// Where the contents image goes within the bounds.
enum class ContentsGravity {
  Resize,            // stretched over the bounds
  ResizeAspect,      // fitted inside, aspect kept
  ResizeAspectFill,  // covering, aspect kept
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// A node of the compositing tree: geometry, appearance, contents image, sublayers and animations.
// Every view is backed by one; pure image, gradient and mask layers stand alone.
class Layer : public std::enable_shared_from_this<Layer> {
 public:
  static std::shared_ptr<Layer> make() { return std::make_shared<Layer>(); }
  Layer();
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Geometry (model values; animations never change them).
  const gfx::Rect& bounds() const { return mModel.bounds; }
  void setBounds(const gfx::Rect& bounds);
  gfx::Point position() const { return mModel.position; }
  void setPosition(gfx::Point position);
  // In unit coordinates of the bounds; any value, also outside 0…1. Moving it moves the frame.
  gfx::Point anchorPoint() const { return mModel.anchorPoint; }
  void setAnchorPoint(gfx::Point anchor);
  const gfx::AffineTransform& transform() const { return mModel.transform; }
  void setTransform(const gfx::AffineTransform& transform);
  // The bounding box of the transformed bounds in the superlayer's space.
  gfx::Rect frame() const { return mModel.frame(); }
  // Sets the bounds' size and the position so that the (untransformed) bounds land on the rect;
  // under a transform the size is the rect's size taken back through the transform.
  void setFrame(const gfx::Rect& frame);

  // Appearance.
  float opacity() const { return mModel.opacity; }
  void setOpacity(float opacity);
  bool isHidden() const { return mHidden; }
  void setHidden(bool hidden);
  bool masksToBounds() const { return mMasksToBounds; }
  void setMasksToBounds(bool masks);
  gfx::Color backgroundColor() const { return mModel.backgroundColor; }
  void setBackgroundColor(gfx::Color color);
  // An image tiled over the bounds from their origin (a pattern colour); drawn over the colour.
  const gfx::Image& backgroundPattern() const { return mBackgroundPattern; }
  void setBackgroundPattern(gfx::Image pattern);
  float cornerRadius() const { return mModel.cornerRadius; }
  void setCornerRadius(float radius);
  float borderWidth() const { return mModel.borderWidth; }
  void setBorderWidth(float width);
  gfx::Color borderColor() const { return mModel.borderColor; }
  void setBorderColor(gfx::Color color);
  // A blurred copy of the layer's alpha (content and sublayers) drawn beneath it: used as a glow.
  // Not drawn when the layer masks to its bounds.
  gfx::Color shadowColor() const { return mModel.shadowColor; }
  void setShadowColor(gfx::Color color);
  gfx::Size shadowOffset() const { return mModel.shadowOffset; }
  void setShadowOffset(gfx::Size offset);
  float shadowRadius() const { return mModel.shadowRadius; }
  void setShadowRadius(float radius);
  float shadowOpacity() const { return mModel.shadowOpacity; }
  void setShadowOpacity(float opacity);

  // The image shown in the bounds (under sublayers), placed by the gravity.
  const gfx::Image& contents() const { return mContents; }
  void setContents(gfx::Image image);
  ContentsGravity contentsGravity() const { return mGravity; }
  void setContentsGravity(ContentsGravity gravity);

  // A layer whose contents' alpha masks this layer (its frame is in this layer's bounds space).
  const std::shared_ptr<Layer>& mask() const { return mMask; }
  void setMask(std::shared_ptr<Layer> mask);

  // Redraws drawInContext (gradient and other self-drawing layers).
  void setNeedsDisplay();
  // Drawn over the background and contents, under the sublayers, in bounds space.
  virtual void drawInContext(gfx::Canvas&) {}
  // True for subclasses that draw in drawInContext.
  virtual bool hasCustomDrawing() const { return false; }

  // Any key path of KeyPath (model values).
  AnimationValue valueForKeyPath(const KeyPath& path) const { return path.read(mModel); }
  void setValueForKeyPath(const KeyPath& path, const AnimationValue& value);

  const LayerState& modelState() const { return mModel; }
  // The values the compositor draws: the model with the running animations applied.
  LayerState presentationState() const;
  LayerState presentationState(double time) const;

  // Tree.
  Layer* superlayer() const { return mSuperlayer; }
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return mSublayers; }
  void addSublayer(std::shared_ptr<Layer> layer);
  // An index past the end appends.
  void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
  // A sibling that is not a sublayer puts the layer at the back (below) or the front (above).
  void insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling);
  void insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling);
  void removeFromSuperlayer();
  bool isDescendantOf(const Layer* ancestor) const;
  // The view this layer backs (nullptr for a standalone layer).
  View* view() const { return mView; }

  // Layer animations (copied when added). A key names one animation: adding another under the same
  // key replaces it; an empty key gets a unique one.
  void addAnimation(const LayerAnimation& animation, const std::string& key = {});
  void removeAnimation(const std::string& key);
  void removeAllAnimations();
  const LayerAnimation* animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  bool hasAnimations() const { return !mAnimations.empty(); }
  // True while an animation has not yet reached its end.
  bool hasRunningAnimations() const;
  // Animations on all layers (the compositor ticks while there are any).
  static std::size_t activeAnimationCount();

  // Points between this layer's bounds space and another layer's (model geometry; both in one tree).
  gfx::Point convertPoint(gfx::Point p, const Layer* to) const;
  gfx::Point convertPointFrom(gfx::Point p, const Layer* from) const;
  // This layer's bounds space to the root layer's space, and the root layer.
  gfx::AffineTransform transformToRoot() const;
  const Layer* rootLayer() const;

  // A change counter of this layer and everything under it (caches compare it).
  std::uint64_t subtreeVersion() const { return mSubtreeVersion; }

  // What the renderer keeps and reads of a layer beyond its look: the caches it fills while
  // drawing, and the flip under way (nullptr when none).
  struct RenderParts {
    RenderCache& cache;
    const FlipTransition* transition;
  };
  RenderParts renderParts() const { return {*mCache, mTransition.get()}; }

 protected:
  // Marks the drawing as changed (for subclasses with their own drawn properties).
  void markDirty();
  // Marks a change of where or how strongly the layer is drawn, not of what it draws.
  void markMoved();

 private:
  friend class View;
  friend class Compositor;
  friend struct FlipTransition;
  friend class ViewAnimator;

  struct Running {
    std::string key;
    std::unique_ptr<LayerAnimation> animation;
    double begin = 0;
    std::uint64_t id = 0;
    bool started = false;
    bool counted = true;  // still running (counts towards activeAnimationCount)
    const void* group = nullptr;  // the view animation that made it
    std::optional<KeyPath> path;
    core::Timer startTimer;
    core::Timer endTimer;
  };

  void addAnimation(const LayerAnimation& animation, const std::string& key, const void* group);
  static std::size_t& activeCountRef();
  void uncount(Running& r);
  void change(LayerProperty property, const std::function<void(LayerState&)>& mutate);
  void insertAt(std::shared_ptr<Layer> layer, std::size_t index);
  void detachFromSuperlayer();
  void started(std::uint64_t id);
  void ended(std::uint64_t id);
  void stopLater(Running& r, bool finished);
  Compositor* compositor() const;
  // An animation on `path` was added, ended or removed.
  void markAnimated(const std::optional<KeyPath>& path);
  // Counts a change in the subtree versions from `from` up, and asks the compositor for a frame.
  void propagateChange(Layer* from);
  void resetDamageRecords();

  LayerState mModel;
  bool mHidden = false;
  bool mMasksToBounds = false;
  gfx::Image mBackgroundPattern;
  gfx::Image mContents;
  ContentsGravity mGravity = ContentsGravity::Resize;
  std::shared_ptr<Layer> mMask;
  Layer* mMaskOwner = nullptr;

  Layer* mSuperlayer = nullptr;
  std::vector<std::shared_ptr<Layer>> mSublayers;
  View* mView = nullptr;
  Compositor* mCompositor = nullptr;  // set on a window's root layer

  std::vector<Running> mAnimations;
  std::uint64_t mNextAnimationId = 1;
  std::shared_ptr<FlipTransition> mTransition;

  // Compositor bookkeeping.
  std::uint64_t mVersion = 1;
  std::uint64_t mSubtreeVersion = 1;
  bool mPaintDirty = true;
  bool mAppearanceDirty = true;
  bool mHasLastDevice = false;
  gfx::AffineTransform mLastDeviceMatrix;
  gfx::Rect mLastDeviceRect = gfx::Rect::null();
  std::unique_ptr<RenderCache> mCache;
};

}  // namespace ui
