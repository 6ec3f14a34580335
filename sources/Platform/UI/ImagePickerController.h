// The photo library's picker, as the desktop offers it: the pictures of a folder as a grid of
// thumbnails under a bar with Cancel. A tap picks one; the delegate dismisses the picker.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

namespace ui {

class ImagePickerController : public ViewController {
 public:
  static constexpr int kColumns = 4;
  static constexpr float kBarHeight = 44;
  static constexpr float kGap = 2;

  // The photos by path, and how one is read (upright; null for a damaged file, which is left out).
  void setPhotos(std::vector<std::string> paths, std::function<gfx::Image(const std::string&)> load);

  std::function<void(ImagePickerController&, const gfx::Image& picked)> didFinishPicking;
  std::function<void(ImagePickerController&)> didCancel;

  void loadView() override;
  void cancel();
  void pick(std::size_t index);
  // The thumbnails on show, in order (one per readable photo).
  const std::vector<std::shared_ptr<Button>>& thumbnails() const { return mThumbs; }
  Button* cancelButton() const { return mCancel.get(); }

 private:
  std::vector<std::string> mPaths;
  std::function<gfx::Image(const std::string&)> mLoad;
  std::vector<gfx::Image> mPhotos;
  std::vector<std::shared_ptr<Button>> mThumbs;
  std::shared_ptr<Button> mCancel;
  bool mDone = false;
};

}  // namespace ui
