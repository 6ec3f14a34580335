// The crop editor for a photo picked from the library: the photo in a zoomable, pannable square
// as wide as the screen, the overlay outside it, "Cancel" and "Choose". Choose cuts the square at
// the photo's own resolution (off the main thread) and hands it to the camera screen.
#pragma once

#include <functional>
#include <future>
#include <memory>

#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "SensorMeters/CropView.h"

class ImageEditorView : public ui::View {
 public:
  static constexpr double kCloseDuration = 0.3;

  void initWithFrame(const gfx::Rect& frame) override;
  void initWithFrame(const gfx::Rect& frame, const gfx::Image& photo);
  ~ImageEditorView() override;

  // The camera screen hears the cut photo (on the main loop) and a cancel.
  std::function<void(const gfx::Image& cropped)> imagePickedFromGallery;
  std::function<void()> onCancel;

  void choose();
  void close();
  void cancel();
  void showHUD();
  void hideHUD();

  ui::ScrollView* scrollView() const { return mScrollView.get(); }
  ui::ImageView* imageView() const { return mImageView.get(); }
  ui::Button* cancelButton() const { return mCancel.get(); }
  ui::Button* chooseButton() const { return mChoose.get(); }
  // The part of the photo Choose would cut now (photo points), or none.
  std::optional<gfx::Rect> visibleCrop() const;

 private:
  void initSubviews();
  void finishCrop();

  gfx::Image mOriginalImage;
  std::shared_ptr<ui::ImageView> mImageView;
  std::shared_ptr<ui::ScrollView> mScrollView;
  std::shared_ptr<CropView> mCropView;
  std::shared_ptr<ui::Button> mCancel, mChoose;
  std::shared_ptr<ui::ProgressHUD> mHud;
  float mMaximumZoom = 1;
  float mSide = 0;
  std::future<gfx::Image> mCut;
  core::Timer mCutPoll;
  bool mClosing = false;
};
