// The base of every tool view and of the kit's other full views: one initialisation order with
// hooks, a tiled or plain background picture, touch hooks taking points, pause/resume, the
// orientation the content shows, a lock flag and a back reference to the controller.
#pragma once

#include <string>

#include "Platform/Core/DeviceOrientation.h"
#include "Platform/UI/View.h"

namespace ui {
class ViewController;
}

// Every tool view, and only tool views, carry this tag.
constexpr int kToolViewTag = 7282;

class BaseView : public ui::View {
 public:
  // Base initialisation, then initImages (so a subclass's picture loading runs inside it).
  void initWithFrame(const gfx::Rect& frame) override;

  virtual void initNotifications() {}
  virtual void initImages() {}
  virtual void initInfo() {}
  virtual void initSubviews() {}

  // Draws the background picture once at the origin. A tiled one is the layer's background
  // pattern instead (set as the view is displayed), anchored at the view's origin.
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  // Touch hooks: points in this view's coordinates. Subclasses route their touches here.
  virtual void onTouchDown(gfx::Point point) {}
  virtual void onTouchMove(gfx::Point point) {}
  virtual void onTouchUp(gfx::Point point) {}

  // The tool contract's messages; empty here.
  virtual void pause() {}
  virtual void resume() {}

  virtual core::DeviceOrientation orientation() const { return mViewOrientation; }

  bool getTile() const { return mTile; }
  void setTile(bool tile);
  const std::string& getBackgroundFile() const { return mBackgroundFile; }
  void setBackgroundFile(const std::string& name);
  // Not owned: the controller owns this view.
  ui::ViewController* getController() const { return mController; }
  void setController(ui::ViewController* controller) { mController = controller; }
  bool isLocked() const { return mIsLocked; }
  void setLock(bool locked) { mIsLocked = locked; }

 protected:
  bool mIsLocked = false;
  bool mIsMoved = false;
  core::DeviceOrientation mViewOrientation = core::DeviceOrientation::Unknown;

 protected:
  void display(float scale) override;

 private:
  std::string backgroundName() const;

  bool mTile = false;
  std::string mBackgroundFile;
  ui::ViewController* mController = nullptr;
};
