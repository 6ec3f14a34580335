// The editor's square, its zoom limits, the cut on a worker thread and the slide away.
#include "SensorMeters/ImageEditorView.h"

#include <chrono>

#include "App/Dimens.h"
#include "SensorMeters/SonoframeCrop.h"

// Shows a photo under a fixed square and hands over the part the user has moved into it. choose()
// turns the scroll position into a pixel rectangle and starts the cut on a worker; a repeating
// timer on the main loop waits for the result, and finishCrop() delivers it and closes. cancel()
// reports and closes without waiting. mClosing is shared by these paths so that the slide away
// starts only once.
void ImageEditorView::initWithFrame(const gfx::Rect& frame) { initWithFrame(frame, gfx::Image()); }

void ImageEditorView::initWithFrame(const gfx::Rect& frame, const gfx::Image& photo) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::black());
  mOriginalImage = photo;
  initSubviews();
}

// The timer's callback holds a bare this, so it is cancelled before the members it reads are
// destroyed.
ImageEditorView::~ImageEditorView() {
  // A cut still running is waited for by its future (a cut takes milliseconds).
  mCutPoll.cancel();
}

void ImageEditorView::initSubviews() {
  const float W = bounds().size.width;
  const auto l = SonoframeCrop::editorLayout(bounds().size, mOriginalImage.size());
  // The side and the zoom limit are kept because visibleCrop() needs the same values later to map
  // the square back onto the photo.
  mSide = l.side;
  mMaximumZoom = l.maximumZoom;
  mScrollView = ui::make<ui::ScrollView>(gfx::Rect{0, l.squareTop, l.side, l.side});
  mScrollView->setBackgroundColor(gfx::Color::clear());
  // Without clipping, the photo stays visible outside the square, beneath the overlay.
  mScrollView->setClipsToBounds(false);
  mImageView = ui::make<ui::ImageView>(gfx::Rect{0, 0, l.scaled.width, l.scaled.height});
  mImageView->setImage(mOriginalImage);
  mScrollView->addSubview(mImageView);
  mScrollView->viewForZooming = [this](ui::ScrollView&) -> ui::View* { return mImageView.get(); };
  mScrollView->setMinimumZoomScale(1);
  mScrollView->setMaximumZoomScale(l.maximumZoom);
  // The content is the zoomed photo, so every part of it can be panned into the square.
  mScrollView->setZoomScale(1);
  mScrollView->setContentOffset(l.offset);
  addSubview(mScrollView);

  // Added after the scroll view so that it lies over the photo, and before the buttons so that
  // they lie over it.
  mCropView = ui::make<CropView>(bounds());
  addSubview(mCropView);

  const float bw = W / 4, bh = dimenFloat("SONOFRAME_SHARE_BUTTON_CANCEL_HEIGHT");
  auto button = [&](const char* title, float x, void (ImageEditorView::*action)()) {
    auto b = ui::make<ui::Button>(gfx::Rect{x, 0, bw, bh});
    b->setTitle(title, ui::ControlStates::Normal);
    b->setTitleColor(gfx::Color::white(), ui::ControlStates::Normal);
    b->titleLabel().setFont(gfx::Font::systemFont(dimenFloat("SONOFRAME_SHARE_BUTTON_CANCEL_FONT_SIZE")));
    b->addTarget(this, action, ui::ControlEvent::TouchUpInside);
    addSubview(b);
    return b;
  };
  mCancel = button("Cancel", 0, &ImageEditorView::cancel);
  // Each button is a quarter of the width: at 320 points it is 80 wide and this one starts at 240,
  // flush with the right edge.
  mChoose = button("Choose", W - W / 4, &ImageEditorView::choose);
}

std::optional<gfx::Rect> ImageEditorView::visibleCrop() const {
  return SonoframeCrop::cropRect(mScrollView->contentOffset(), mScrollView->zoomScale(), mMaximumZoom, mSide,
                                 mOriginalImage.size());
}

void ImageEditorView::showHUD() {
  mHud = ui::ProgressHUD::showHUDAddedTo(*this, false);
  mHud->setLabelText("Waiting...");
}

void ImageEditorView::hideHUD() {
  mCutPoll.cancel();
  if (mHud) mHud->hide(true);
  mHud.reset();
}

void ImageEditorView::choose() {
  // Also stops direct calls: a disabled button means a cut has already been started, and a closing
  // editor must not start one.
  if (!mChoose->isEnabled() || mClosing) return;
  mChoose->setEnabled(false);
  const auto crop = visibleCrop();
  if (!crop) {
    // Nothing of the photo lies in the square: nothing to hand over.
    mChoose->setEnabled(true);
    return;
  }
  showHUD();
  const gfx::Image photo = mOriginalImage;
  const float scale = photo.scale();
  // The crop is in points and the cut needs pixels. At scale 2, a crop at (10, 20) of 100 by 100
  // becomes (20, 40) and 200 by 200; the casts below drop fractions.
  const gfx::Rect px{crop->origin.x * scale, crop->origin.y * scale, crop->size.width * scale,
                     crop->size.height * scale};
  // The worker gets its own copies of the image handle and the rectangle, so it never touches the
  // view.
  mCut = std::async(std::launch::async, [photo, px] {
    return photo.cropped(static_cast<int>(px.origin.x), static_cast<int>(px.origin.y),
                         static_cast<int>(px.size.width), static_cast<int>(px.size.height));
  });
  if (auto* loop = core::RunLoop::main()) {
    // Looks every 10 milliseconds with a zero wait, so the main loop is not blocked and
    // finishCrop() runs on it.
    mCutPoll = loop->schedule(0.01, true, [this] {
      if (mCut.valid() && mCut.wait_for(std::chrono::seconds(0)) == std::future_status::ready) finishCrop();
    });
  }
}

void ImageEditorView::finishCrop() {
  mCutPoll.cancel();
  // get() may be called once per future and leaves it invalid, which is why the poll is cancelled
  // first and tests valid().
  const gfx::Image cropped = mCut.get();
  // The callback may release the last outside owner, and hideHUD() and close() still have to run
  // on this object.
  auto keep = shared_from_this();
  // An empty cut is not handed over, but the editor closes all the same.
  if (cropped && imagePickedFromGallery) imagePickedFromGallery(cropped);
  hideHUD();
  close();
}

void ImageEditorView::cancel() {
  if (mClosing) return;
  mCancel->setEnabled(false);
  if (onCancel) onCancel();
  close();
}

void ImageEditorView::close() {
  if (mClosing) return;
  mClosing = true;
  // Weakly: the slide's completion lives in this view's own layer; the superview holds it meanwhile.
  std::weak_ptr<ui::View> weak = shared_from_this();
  // One full height down: in a view 480 high, a centre at y 240 moves to 720, just out of sight.
  const gfx::Point to{center().x, center().y + bounds().size.height};
  ui::View::animate(kCloseDuration, [this, to] { setCenter(to); }, [weak](bool) {
    if (auto self = weak.lock()) self->removeFromSuperview();
  });
}
