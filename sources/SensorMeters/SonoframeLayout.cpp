// The layout sums of the camera mode's frame.
#include "SensorMeters/SonoframeLayout.h"

#include <cmath>

namespace {

// A key twice its picture's size with its centre at (cx, cy).
gfx::Rect keyAround(gfx::Size image, float cx, float cy) {
  const float w = image.width * 2, h = image.height * 2;
  return {cx - w / 2, cy - h / 2, w, h};
}

}  // namespace

SonoframeLayout SonoframeLayout::make(const SonoframeLayoutInput& in) {
  SonoframeLayout l;
  const float W = std::trunc(in.view.width), H = in.view.height;
  l.viewfinder = W;
  l.spare = (H - W - in.titleHeight - in.headerHeight - in.footerHeight) / 2;
  l.title = {0, 0, W, in.titleHeight};
  l.header = {0, l.title.maxY(), W, in.headerHeight + l.spare};
  l.footer = {0, H - (in.footerHeight + l.spare), W, in.footerHeight + l.spare};
  l.viewfinderRect = {0, l.header.maxY(), W, W};

  const float headerMid = l.header.midY();
  l.back = keyAround(in.backImage, in.margin + in.backImage.width / 2, headerMid);
  l.menu = keyAround(in.menuImage, W - in.margin - in.menuImage.width / 2, headerMid);

  // The capture key is half its picture's height; centred in the footer unless taller than it,
  // when it stands on the screen's bottom edge.
  const float cw = in.captureImage.width, ch = in.captureImage.height / 2;
  const float cy = ch > l.footer.size.height ? H - ch : l.footer.origin.y + (l.footer.size.height - ch) / 2;
  l.capture = {(W - cw) / 2, cy, cw, ch};
  l.needlePivot = {l.capture.midX(), l.capture.midY()};

  const float footerMid = l.footer.midY();
  l.gallery = keyAround(in.galleryImage, l.capture.minX() / 2, footerMid);
  l.backToCapture = keyAround(in.closeImage, l.capture.minX() / 2, footerMid);
  l.filter = keyAround(in.filterImage, (l.capture.maxX() + W) / 2, footerMid);
  const float flashW = in.flashImage.width * 2, switchW = in.switchImage.width * 2;
  const float gap = (l.capture.minX() - flashW - switchW) / 3;
  l.flash = keyAround(in.flashImage, l.capture.maxX() + gap + flashW / 2, footerMid);
  l.switchCamera = keyAround(in.switchImage, l.flash.maxX() + gap + switchW / 2, footerMid);

  const float gaugeBottom = ch >= l.footer.size.height ? l.capture.minY() : l.footer.minY() - 5;
  l.gauge = {W / 2 - in.gaugeImage.width / 2, gaugeBottom - in.gaugeImage.height, in.gaugeImage.width,
             in.gaugeImage.height};
  l.pageControl = {(W - in.pageControlWidth) / 2, l.header.maxY() - in.pageControlHeight, in.pageControlWidth,
                   in.pageControlHeight};
  return l;
}
