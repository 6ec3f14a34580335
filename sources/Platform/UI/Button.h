// A push button with per-state pictures, titles and title colours.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/Control.h"
#include "Platform/UI/EdgeInsets.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace ui {

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A push button: per-state background image, image, title, title colour (also a pattern) and title
// shadow colour, laid out within content, title and image insets. Without a highlighted picture
// it darkens its pictures while pressed (adjustsImageWhenHighlighted).
class Button : public Control {
 public:
  void initWithFrame(const gfx::Rect& frame) override;

  void setTitle(const std::string& title, ControlState state);
  std::string titleForState(ControlState state) const;
  void setTitleColor(const gfx::Paint& color, ControlState state);
  gfx::Paint titleColorForState(ControlState state) const;
  void setTitleShadowColor(gfx::Color color, ControlState state);
  std::optional<gfx::Color> titleShadowColorForState(ControlState state) const;
  void setImage(const gfx::Image& image, ControlState state);
  gfx::Image imageForState(ControlState state) const;
  void setBackgroundImage(const StretchableImage& image, ControlState state);
  StretchableImage backgroundImageForState(ControlState state) const;

  std::string currentTitle() const { return titleForState(state()); }
  std::optional<std::string> shownText() const override { return currentTitle(); }
  // The foreground picture on show (the background's is the dump's "background").
  std::optional<std::string> shownPicture() const override { return shownPictureName(currentImage()); }
  gfx::Image currentImage() const { return imageForState(state()); }
  StretchableImage currentBackgroundImage() const { return backgroundImageForState(state()); }

  // The font and the shadow offset are set on the title label.
  Label& titleLabel() const { return *mTitleLabel; }
  ImageView& imageView() const { return *mImageView; }

  EdgeInsets contentEdgeInsets() const { return mContentInsets; }
  void setContentEdgeInsets(EdgeInsets insets);
  EdgeInsets titleEdgeInsets() const { return mTitleInsets; }
  void setTitleEdgeInsets(EdgeInsets insets);
  EdgeInsets imageEdgeInsets() const { return mImageInsets; }
  void setImageEdgeInsets(EdgeInsets insets);
  void setContentHorizontalAlignment(ContentHorizontalAlignment a);
  void setContentVerticalAlignment(ContentVerticalAlignment a);

  bool adjustsImageWhenHighlighted() const { return mAdjustsWhenHighlighted; }
  void setAdjustsImageWhenHighlighted(bool adjusts);
  bool adjustsImageWhenDisabled() const { return mAdjustsWhenDisabled; }
  void setAdjustsImageWhenDisabled(bool adjusts);
  // A soft white glow in the middle while pressed; off unless switched on.
  bool showsTouchWhenHighlighted() const { return mShowsTouch; }
  void setShowsTouchWhenHighlighted(bool shows);

  void layoutSubviews() override;
  gfx::Size sizeThatFits(gfx::Size size) const override;

 protected:
  void stateChanged() override;

 private:
  template <class T>
  static const T* lookup(const std::map<ControlState, T>& table, ControlState state);
  void update();
  gfx::Image adjusted(const gfx::Image& image, bool darken) const;
  gfx::Size titleSize() const;

  std::shared_ptr<ImageView> mBackgroundView;
  std::shared_ptr<ImageView> mImageView;
  std::shared_ptr<Label> mTitleLabel;
  std::shared_ptr<ImageView> mTouchGlow;
  std::map<ControlState, std::string> mTitles;
  std::map<ControlState, gfx::Paint> mTitleColors;
  std::map<ControlState, gfx::Color> mTitleShadowColors;
  std::map<ControlState, gfx::Image> mImages;
  std::map<ControlState, StretchableImage> mBackgrounds;
  EdgeInsets mContentInsets, mTitleInsets, mImageInsets;
  ContentHorizontalAlignment mHorizontal = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment mVertical = ContentVerticalAlignment::Center;
  bool mAdjustsWhenHighlighted = true;
  bool mAdjustsWhenDisabled = true;
  bool mShowsTouch = false;
  // Darkened and faded copies, by the source's pixels (the source is kept so its buffer stays its).
  mutable std::map<std::pair<const std::uint8_t*, bool>, std::pair<gfx::Image, gfx::Image>> mAdjusted;
};

}  // namespace ui
