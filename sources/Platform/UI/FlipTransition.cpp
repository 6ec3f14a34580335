// The flip: pictures before and after, and a per-column perspective projection of them.
#include "Platform/UI/FlipTransition.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

namespace ui {

// Runs a flip on a view's layer in three parts. start stores the two pictures and the timing in
// the layer's mTransition and arms a timer that ends it. frameAt turns a time into an angle and a
// picture, and project draws that picture turned in perspective. The caller takes the before
// picture ahead of its changes, since start takes the after picture itself. Layer::activeCountRef
// goes up by one when a flip is stored and down by one when it is removed.
gfx::Image FlipTransition::snapshot(View& view) { return view.snapshot(); }

void FlipTransition::start(View& view, AnimationTransition kind, gfx::Image before, double beginTime,
                           double duration, TimingFunction curve, std::function<void(bool)> onStop) {
  Layer& layer = view.layer();
  auto* loop = core::RunLoop::main();
  if (!loop) {
    if (onStop) onStop(true);
    return;
  }
  if (layer.mTransition) {
    auto old = std::move(layer.mTransition);
    old->endTimer.cancel();
    --Layer::activeCountRef();
    // The old flip's handler is posted, not called here, so it can't re-enter start while the
    // layer is between two flips.
    if (old->onStop) loop->post([stop = std::move(old->onStop)] { stop(false); });
  }
  auto t = std::make_shared<FlipTransition>();
  t->kind = kind;
  t->before = std::move(before);
  t->after = view.snapshot();
  t->begin = beginTime;
  t->duration = duration > 0 ? duration : 0.5;
  t->curve = curve;
  t->onStop = std::move(onStop);
  Layer* l = &layer;
  // The delay counts from begin, not from now: begin 10, duration 0.5 and now 10.2 leave 0.3 s. An
  // end already past gives 0.
  t->endTimer = loop->callAfter(std::max(0.0, t->begin + t->duration - loop->now()), [l] {
    // The flip leaves the layer before its handler runs, so the handler can start another one on
    // the same layer.
    auto done = std::move(l->mTransition);
    --Layer::activeCountRef();
    l->markDirty();
    if (done && done->onStop) {
      auto stop = std::move(done->onStop);
      stop(true);
    }
  });
  layer.mTransition = std::move(t);
  ++Layer::activeCountRef();
  layer.markDirty();
}

FlipTransition::Frame FlipTransition::frameAt(double time, const gfx::Rect& bounds, float scale) const {
  double u = duration > 0 ? (time - begin) / duration : 1;
  u = std::clamp(u, 0.0, 1.0);
  const double p = curve.evaluate(u);
  const double sign = kind == AnimationTransition::FlipFromRight ? -1 : 1;
  const double phi = p * std::numbers::pi;
  const bool firstHalf = phi <= std::numbers::pi / 2;
  const gfx::Image& src = firstHalf ? before : after;
  // The second half runs from a quarter turn back to 0, so the after picture ends face on and is
  // not mirrored. For FlipFromLeft, p = 0.75 gives phi = 135° and an angle of -45°.
  const double angle = firstHalf ? sign * phi : sign * (phi - std::numbers::pi);
  Frame f;
  f.image = project(src, angle);
  if (!f.image.isNull()) {
    gfx::Size s = f.image.size();
    f.rect = {bounds.midX() - s.width / 2, bounds.midY() - s.height / 2, s.width, s.height};
  }
  return f;
}

gfx::Image FlipTransition::project(const gfx::Image& image, double angle) {
  if (image.isNull()) return {};
  const int w = image.pixelWidth(), h = image.pixelHeight();
  const int ow = static_cast<int>(std::ceil(w * 1.25)), oh = static_cast<int>(std::ceil(h * 1.5));
  std::vector<std::uint32_t> out(static_cast<std::size_t>(ow) * oh, 0);
  const double cs = std::cos(angle), sn = std::sin(angle);
  // The eye stands well in front of the picture, so the near edge grows by at most a third.
  const double eye = 2.0 * std::max(w, h);
  const double halfW = w / 2.0, halfH = h / 2.0;
  const double ocx = ow / 2.0, ocy = oh / 2.0;
  const std::uint8_t* bytes = image.bytes();
  const int stride = image.stride();
  for (int ox = 0; ox < ow; ++ox) {
    const double xp = ox + 0.5 - ocx;
    // Inverts the projection xp = x * cs * eye / (eye + x * sn) to find which picture column lands
    // on this output column. A denominator at or below zero has no such point in front of the eye.
    const double denom = eye * cs - xp * sn;
    if (denom <= 1e-9) continue;
    const double x = xp * eye / denom;  // on the picture, from its centre
    if (x < -halfW || x >= halfW) continue;
    const double k = eye / (eye + x * sn);  // how much nearer (larger) this column is
    if (k <= 0) continue;
    const int sx = std::clamp(static_cast<int>(std::floor(x + halfW)), 0, w - 1);
    // Rows whose centres fall within the scaled height. With h = 100 and k = 1, oh is 150 and the
    // rows are 25 to 124.
    const int y0 = std::max(0, static_cast<int>(std::ceil(ocy - halfH * k - 0.5)));
    const int y1 = std::min(oh, static_cast<int>(std::floor(ocy + halfH * k - 0.5)) + 1);
    for (int oy = y0; oy < y1; ++oy) {
      const double y = (oy + 0.5 - ocy) / k;
      const int sy = static_cast<int>(std::floor(y + halfH));
      // A centre exactly on the bottom edge gives sy == h, as row 126 does for h = 101 and k = 1,
      // and must not be read.
      if (sy < 0 || sy >= h) continue;
      const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(sy) * stride);
      out[static_cast<std::size_t>(oy) * ow + ox] = row[sx];
    }
  }
  return gfx::Image::fromPremultipliedARGB(ow, oh, out.data(), ow * 4, image.scale());
}

}  // namespace ui
