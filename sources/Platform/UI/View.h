// A rectangle of the interface: the base of every view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/AnimationOptions.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/Responder.h"

namespace gfx {
class Canvas;
}

namespace ui {

class Window;
class ViewController;

// How a view's image contents (or the stretched old drawing) fill its bounds.
enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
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

// A rectangle of the interface: layer geometry and appearance, subviews, drawing, layout, touches,
// coordinate conversion and the view animations.
//
// Creation is two-phase: the constructor does nothing virtual; ui::make<T>(frame) constructs the
// view in a shared_ptr and then calls the virtual initialiser, so a base initialiser can call the
// hooks a subclass overrides. A parent owns its subviews; a view's superview is a plain pointer that
// is cleared when the view leaves it or the superview goes.
class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  View();
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The initialisers. Subclasses override initWithFrame and call the base first.
  virtual void initWithFrame(const gfx::Rect& frame);
  void init() { initWithFrame(gfx::Rect::zero()); }

  // ---- geometry (model values) ----
  gfx::Rect frame() const { return mLayer->frame(); }
  void setFrame(const gfx::Rect& frame) { mLayer->setFrame(frame); }
  const gfx::Rect& bounds() const { return mLayer->bounds(); }
  void setBounds(const gfx::Rect& bounds) { mLayer->setBounds(bounds); }
  // The layer's position: the anchor point's place in the superview.
  gfx::Point center() const { return mLayer->position(); }
  void setCenter(gfx::Point center) { mLayer->setPosition(center); }
  // Applied about the anchor point.
  const gfx::AffineTransform& transform() const { return mLayer->transform(); }
  void setTransform(const gfx::AffineTransform& t) { mLayer->setTransform(t); }

  float alpha() const { return mLayer->opacity(); }
  void setAlpha(float alpha) { mLayer->setOpacity(alpha); }
  bool isHidden() const { return mLayer->isHidden(); }
  void setHidden(bool hidden) { mLayer->setHidden(hidden); }
  bool clipsToBounds() const { return mLayer->masksToBounds(); }
  void setClipsToBounds(bool clips) { mLayer->setMasksToBounds(clips); }
  gfx::Color backgroundColor() const { return mLayer->backgroundColor(); }
  void setBackgroundColor(gfx::Color color);
  // A pattern colour: the image tiled over the bounds from their origin.
  void setBackgroundPattern(const gfx::Image& tile);
  const gfx::Image& backgroundPattern() const { return mLayer->backgroundPattern(); }
  ContentMode contentMode() const { return mContentMode; }
  void setContentMode(ContentMode mode);

  int tag() const { return mTag; }
  void setTag(int tag) { mTag = tag; }
  // Depth first, this view first; nullptr when none carries the tag.
  View* viewWithTag(int tag);
  bool isUserInteractionEnabled() const { return mUserInteraction; }
  void setUserInteractionEnabled(bool enabled) { mUserInteraction = enabled; }

  Layer& layer() const { return *mLayer; }
  const std::shared_ptr<Layer>& layerPtr() const { return mLayer; }

  // ---- tree ----
  View* superview() const { return mSuperview; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return mSubviews; }
  // Adding a view that has a superview moves it; adding an ancestor of this view is refused.
  void addSubview(std::shared_ptr<View> view);
  // An index past the end appends.
  void insertSubview(std::shared_ptr<View> view, std::size_t index);
  // A sibling that is not a subview puts the view at the front (above) or the back (below).
  void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
  void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void exchangeSubviews(std::size_t index1, std::size_t index2);
  void removeFromSuperview();
  bool isDescendantOf(const View* view) const;
  // The window this view is in, or nullptr.
  Window* window() const;
  // The controller whose view this is.
  ViewController* viewController() const { return mController; }

  // Hooks of the tree's changes.
  virtual void didAddSubview(View& subview) {}
  virtual void willRemoveSubview(View& subview) {}
  virtual void willMoveToSuperview(View* newSuperview) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* newWindow) {}
  virtual void didMoveToWindow() {}

  // ---- drawing ----
  // Draws the view's own content in its bounds space, into a backing image at the screen scale
  // that is kept until setNeedsDisplay. The base draws nothing.
  virtual void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect);
  void setNeedsDisplay();
  bool needsDisplay() const { return mNeedsDisplay; }
  // Brings the backing image up to date (the compositor calls it before each frame).
  void displayIfNeeded(float scale);
  // The same for this view and every visible view under it.
  void displaySubtreeIfNeeded(float scale);

  // ---- layout ----
  // Lays out the subviews; runs before drawing when the view was marked, after a change of the
  // bounds' size and after a subview was added.
  virtual void layoutSubviews() {}
  void setNeedsLayout();
  bool needsLayout() const { return mNeedsLayout; }
  // Runs pending layout of this view and the views under it.
  void layoutIfNeeded();
  virtual gfx::Size sizeThatFits(gfx::Size size) const { return bounds().size; }
  void sizeToFit();

  // ---- coordinates (through every transform on the way; nullptr means the window or root) ----
  gfx::Point convertPointToView(gfx::Point point, const View* view) const;
  gfx::Point convertPointFromView(gfx::Point point, const View* view) const;
  // Bounding boxes of the converted corners.
  gfx::Rect convertRectToView(const gfx::Rect& rect, const View* view) const;
  gfx::Rect convertRectFromView(const gfx::Rect& rect, const View* view) const;

  // ---- touches ----
  // The deepest visible, interactive view at a point (in this view's bounds space), front first;
  // hidden views, views with alpha below 0.01 and views that do not take touches are skipped.
  virtual View* hitTest(gfx::Point point, const Event* event);
  virtual bool pointInside(gfx::Point point, const Event* event) const;
  Responder* nextResponder() const override;

  // ---- view animations ----
  // Property changes between begin and commit animate together; the delegate hears the identifier
  // when they start and when the last of them ends.
  static void beginAnimations(const std::string& identifier = {}, void* context = nullptr);
  static void commitAnimations();
  static void setAnimationDuration(double seconds);  // 0.2 s unless set
  static void setAnimationDelay(double seconds);
  static void setAnimationCurve(AnimationCurve curve);  // ease in and out unless set
  static void setAnimationBeginsFromCurrentState(bool fromCurrent);
  static void setAnimationDelegate(std::weak_ptr<AnimationDelegate> delegate);
  static void setAnimationRepeatCount(float count);
  static void setAnimationRepeatAutoreverses(bool autoreverses);
  // Flips the view from its look at this call to its look at the commit.
  static void setAnimationTransition(AnimationTransition transition, View& view, bool cache = true);
  static void setAnimationsEnabled(bool enabled);
  static bool areAnimationsEnabled();
  static void performWithoutAnimation(const std::function<void()>& changes);

  // Block animations; the completion hears whether they ran to their end.
  static void animate(double duration, double delay, AnimationOptions options,
                      const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {});
  static void animate(double duration, const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {});
  // A flip transition of the view around the changes made in `animations`.
  static void transition(View& view, double duration, AnimationOptions options,
                         const std::function<void()>& animations,
                         std::function<void(bool finished)> completion = {});

  // The view's look now (presentation values), in its bounds, at the given scale (0: the screen's).
  gfx::Image snapshot(float scale = 0);

  // ---- what a script reads off the screen (the headless view dump) ----
  // The text on show: labels, buttons and fields give theirs; a view that shows a reading as
  // pictures or drawing (LED digits, a dial) gives the reading as it reads. None by default.
  virtual std::optional<std::string> shownText() const { return std::nullopt; }
  // The picture on show: the loader's name of it, "drawn" for pictures made in code, or none.
  // By default a view whose drawRect has drawn something reads "drawn".
  virtual std::optional<std::string> shownPicture() const;

  // A weak reference to this view as another of its interfaces (an AnimationDelegate, say).
  template <class T>
  std::weak_ptr<T> weakAs() {
    return std::dynamic_pointer_cast<T>(weak_from_this().lock());
  }

 protected:
  // Makes the layer's contents: by default drawRect into a backing image of the bounds' size at the
  // scale (none when the base drawRect ran and drew nothing). Views that set contents themselves
  // (image views) override it.
  virtual void display(float scale);

  // For drawRect: draws the picture with its top-left corner at the point (0, 0) and offers it as
  // the whole backing. When the backing comes out as exactly the picture (nothing else drawn,
  // the same size and scale) the layer shows the picture itself instead of a copy of it.
  void drawPictureAtZero(gfx::Canvas& canvas, const gfx::Image& picture);

  // The backing image could be left out: true while drawRect is the base's.
  bool mDrewWithBase = false;
  // drawRect of a subclass has run: the view draws its own content.
  bool mDrawsOwnContent = false;

 private:
  friend class Layer;
  friend class ViewController;
  friend class Window;

  void insertAt(std::shared_ptr<View> view, std::size_t index);
  void detach();
  void boundsSizeChanged();
  void notifyWindowChange(Window* oldWindow, Window* newWindow, bool after);
  void layoutSubtree();
  void syncGravity();

  std::shared_ptr<Layer> mLayer;
  gfx::Image mOfferedPicture;  // during display: what drawPictureAtZero drew
  View* mSuperview = nullptr;
  std::vector<std::shared_ptr<View>> mSubviews;
  ViewController* mController = nullptr;
  int mTag = 0;
  bool mUserInteraction = true;
  bool mNeedsDisplay = true;
  bool mNeedsLayout = true;
  ContentMode mContentMode = ContentMode::ScaleToFill;
  // The last drawing was the base's and left the backing empty: a size change does not redraw.
  bool mDrawsNothing = false;
  float mDisplayScale = 0;
};

// Makes a view in a shared_ptr, then runs its initialiser: initWithFrame(args...), or init().
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  auto v = std::make_shared<T>();
  if constexpr (sizeof...(Args) == 0) {
    v->init();
  } else {
    v->initWithFrame(std::forward<Args>(args)...);
  }
  return v;
}

// Makes a view in a shared_ptr without initialising it, for the other initialisers
// (auto v = ui::allocate<ImageView>(); v->initWithImage(image);).
template <class T>
std::shared_ptr<T> allocate() {
  return std::make_shared<T>();
}

}  // namespace ui
