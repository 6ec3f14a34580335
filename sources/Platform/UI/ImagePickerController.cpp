// The picker's bar and thumbnail grid; photos read once when the view is made.
#include "Platform/UI/ImagePickerController.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

namespace ui {

// Builds a grid of photo buttons under a title bar and reports one outcome, a picked photo or a
// cancel. setPhotos has to come before loadView, which reads the paths through the loader and
// keeps the full photos for pick. The mDone flag is shared by pick and cancel, so the first of
// them wins and later taps do nothing.
void ImagePickerController::setPhotos(std::vector<std::string> paths, std::function<gfx::Image(const std::string&)> load) {
  mPaths = std::move(paths);
  mLoad = std::move(load);
}

void ImagePickerController::loadView() {
  const gfx::Rect screen = Screen::main().bounds();
  const float scale = Screen::main().scale();
  auto root = make<View>(screen);
  root->setBackgroundColor(gfx::Color::white());
  auto bar = make<View>(gfx::Rect{0, 0, screen.size.width, kBarHeight});
  bar->setBackgroundColor(gfx::Color::fromRGBA8(247, 247, 247));
  auto title = make<Label>(gfx::Rect{0, 0, screen.size.width, kBarHeight});
  title->setFont(gfx::Font::boldSystemFont(17));
  title->setTextAlignment(gfx::TextAlignment::Center);
  title->setText("Photos");
  bar->addSubview(title);
  mCancel = make<Button>(gfx::Rect{screen.size.width - 80, 0, 80, kBarHeight});
  mCancel->setTitle("Cancel", ControlStates::Normal);
  mCancel->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255), ControlStates::Normal);
  mCancel->addTarget(this, &ImagePickerController::cancel, ControlEvent::TouchUpInside);
  bar->addSubview(mCancel);

  auto grid = make<ScrollView>(gfx::Rect{0, kBarHeight, screen.size.width, screen.size.height - kBarHeight});
  // Rounded down so that the columns and the gaps around them fit the width: 320 points give (320
  // - 10) / 4 = 77.5, so 77.
  const float side = std::floor((screen.size.width - (kColumns + 1) * kGap) / kColumns);
  const int px = std::max(1, static_cast<int>(std::lround(side * scale)));
  for (const auto& path : mPaths) {
    gfx::Image photo = mLoad ? mLoad(path) : gfx::Image();
    if (!photo) continue;
    // The thumbnail is the photo's middle square.
    const int w = photo.pixelWidth(), h = photo.pixelHeight(), c = std::min(w, h);
    // A 300 × 200 photo is cropped to 200 × 200 from x = 50. The scale set at the end makes px
    // pixels measure about side points.
    const gfx::Image thumb = photo.cropped((w - c) / 2, (h - c) / 2, c, c).scaledTo(px, px).withScale(scale);
    // The index counts readable photos, not paths, so a skipped file leaves no hole in the grid
    // and i matches both mPhotos and mThumbs.
    const std::size_t i = mPhotos.size();
    mPhotos.push_back(photo);
    // With a side of 77, photo 5 is in column 1 of row 1, at (81, 81).
    const float x = kGap + (i % kColumns) * (side + kGap), y = kGap + (i / kColumns) * (side + kGap);
    auto b = make<Button>(gfx::Rect{x, y, side, side});
    b->setBackgroundImage(thumb, ControlStates::Normal);
    b->addAction([this, i](Control&) { pick(i); }, ControlEvent::TouchUpInside);
    grid->addSubview(b);
    mThumbs.push_back(b);
  }
  // Rounds up, so five photos take (5 + 3) / 4 = 2 rows.
  const std::size_t rows = (mPhotos.size() + kColumns - 1) / kColumns;
  grid->setContentSize({screen.size.width, kGap + rows * (side + kGap)});
  if (mPhotos.empty()) {
    auto none = make<Label>(gfx::Rect{0, 40, screen.size.width, 30});
    none->setTextAlignment(gfx::TextAlignment::Center);
    none->setTextColor(gfx::Color::gray(0.5f));
    none->setText("No Photos");
    grid->addSubview(none);
  }
  root->addSubview(grid);
  root->addSubview(bar);
  setView(root);
}

void ImagePickerController::cancel() {
  if (mDone) return;
  // Set before the handler runs, so a call back into cancel or pick from there does nothing.
  mDone = true;
  if (didCancel) didCancel(*this);
}

void ImagePickerController::pick(std::size_t index) {
  // The index is checked because pick is public and can be called without a thumbnail.
  if (mDone || index >= mPhotos.size()) return;
  mDone = true;
  // Hands over the photo as loaded, not the cropped thumbnail.
  if (didFinishPicking) didFinishPicking(*this, mPhotos[index]);
}

}  // namespace ui
