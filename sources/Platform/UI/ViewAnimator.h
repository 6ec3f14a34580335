// The open view animations and the layer animations they make.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/AnimationOptions.h"
#include "Platform/UI/AnimationValue.h"
#include "Platform/UI/KeyPath.h"
#include "Platform/UI/TimingFunction.h"

namespace ui {

class Layer;
class View;

// The open view animations (begin/commit and block animations): their settings, the layer
// animations they make from property changes, and their will-start and did-stop reports.
class ViewAnimator {
 public:
  static ViewAnimator& shared();
  // The innermost open animation that property changes of view layers join; nullptr when none is
  // open or animations are switched off.
  static ViewAnimator* active();

  void begin(std::string identifier, void* context);
  void commit();
  bool isOpen() const { return !mBlocks.empty(); }

  // Settings of the innermost open animation (ignored when none is open).
  void setDuration(double seconds);
  void setDelay(double seconds);
  void setCurve(AnimationCurve curve);
  void setBeginsFromCurrentState(bool fromCurrent);
  void setDelegate(std::weak_ptr<AnimationDelegate> delegate);
  void setRepeatCount(float count);
  void setAutoreverses(bool autoreverses);
  void setCompletion(std::function<void(bool finished)> completion);
  // Takes the picture of the view as it is now; the commit animates from it to the view as it is
  // then.
  void setTransition(AnimationTransition transition, View& view);

  bool beginsFromCurrentState() const;

  void setEnabled(bool enabled) { mEnabled = enabled; }
  bool isEnabled() const { return mEnabled; }

  // A property of a view's layer changed inside the open animation.
  void animate(Layer& layer, const KeyPath& path, const AnimationValue& from, const AnimationValue& to);

  static TimingFunction curveFunction(AnimationCurve curve);

 private:
  struct Group;
  struct Block;
  std::vector<std::unique_ptr<Block>> mBlocks;
  bool mEnabled = true;
};

}  // namespace ui
