// Image loader and nine-patch drawing: pieces are tiled, never stretched, so frames keep texture.
#include "Common/Extensions/ImageExtensions.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <unordered_map>

#include "Common/UIDeviceHardware.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/WorkerPool.h"

namespace {

ImageLoaderConfig& config() {
  static ImageLoaderConfig c;
  return c;
}

std::unordered_map<std::string, gfx::Image>& cache() {
  static std::unordered_map<std::string, gfx::Image> c;
  return c;
}

// A picture, where to look for it and the key it is kept under.
struct PictureRequest {
  std::string key;
  std::vector<std::string> paths;  // tried in order; none for a name that would leave the bundle
  float scale = 2;
  std::string name;  // as the screen names it
};

// Reads the first of the files there is; named even when there is none.
gfx::Image decodePicture(const PictureRequest& request) {
  gfx::Image image;
  for (const std::string& path : request.paths) {
    image = gfx::Image::loadFile(path, request.scale);
    if (!image.isNull()) break;
  }
  return image.named(request.name);
}

// A picture asked for ahead of need: decoded once, by a pool thread or by the loader, whichever
// takes it first. The pool's work holds its own reference, so a picture dropped from the loader
// meanwhile costs a decode nobody waits for, nothing more.
struct PendingPicture {
  PictureRequest request;
  std::atomic<bool> taken{false};
  std::promise<gfx::Image> promise;
  std::shared_future<gfx::Image> result = promise.get_future().share();

  bool take() { return !taken.exchange(true); }
  void decode() { promise.set_value(decodePicture(request)); }
};

// Only the loader's own thread touches this map; the pool touches only the entries it holds.
std::unordered_map<std::string, std::shared_ptr<PendingPicture>>& pending() {
  static std::unordered_map<std::string, std::shared_ptr<PendingPicture>> p;
  return p;
}

void dropPictures() {
  cache().clear();
  pending().clear();
}

bool marked(const gfx::Image& image, int x, int y) { return image.pixel(x, y).a != 0; }

// First marked pixel along a row (dx) or column (dy), from an end; -1 when none.
int firstMarkInRow(const gfx::Image& img, int y, bool fromLeft) {
  int w = img.pixelWidth();
  for (int i = 0; i < w; ++i) {
    int x = fromLeft ? i : w - 1 - i;
    if (marked(img, x, y)) return x;
  }
  return -1;
}

int firstMarkInColumn(const gfx::Image& img, int x, bool fromTop) {
  int h = img.pixelHeight();
  for (int i = 0; i < h; ++i) {
    int y = fromTop ? i : h - 1 - i;
    if (marked(img, x, y)) return y;
  }
  return -1;
}

NinePatchSizes scanSides(const gfx::Image& img, int row, int column) {
  NinePatchSizes sizes{0, 0, 0, 0};
  if (img.isNull()) return sizes;
  const int w = img.pixelWidth(), h = img.pixelHeight();
  const float s = img.scale() > 0 ? img.scale() : 1;
  int left = firstMarkInRow(img, row, true);
  if (left >= 0) {
    sizes[0] = static_cast<float>(left - 1) / s;
    sizes[2] = static_cast<float>(w - 2 - firstMarkInRow(img, row, false)) / s;
  }
  int top = firstMarkInColumn(img, column, true);
  if (top >= 0) {
    sizes[1] = static_cast<float>(top - 1) / s;
    sizes[3] = static_cast<float>(h - 2 - firstMarkInColumn(img, column, false)) / s;
  }
  return sizes;
}

// A piece of a named picture is named after it: a cell of a regular grid (the piece's size
// divides the sheet and its origin lies on that grid) by its index, row by row ("sheet.png#7");
// any other piece by its rectangle in points ("sheet.png#0,12,30x6").
std::string pieceName(const gfx::Image& sheet, const gfx::Rect& rect) {
  if (sheet.name().empty()) return {};
  const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  const double sw = sheet.size().width, sh = sheet.size().height;
  // How many whole cells a length holds; -1 when it is not a whole number of them.
  auto cells = [](double length, double cell) -> long {
    if (!(cell > 0) || !std::isfinite(length) || !std::isfinite(cell)) return -1;
    const double n = length / cell;
    const double r = std::round(n);
    return (std::fabs(n - r) < 1e-3 && r >= 0 && r < 1e6) ? static_cast<long>(r) : -1;
  };
  const long columns = cells(sw, w), rows = cells(sh, h), column = cells(x, w), row = cells(y, h);
  if (columns > 0 && rows > 0 && column >= 0 && row >= 0 && column < columns && row < rows) {
    if (columns == 1 && rows == 1) return sheet.name();
    return core::format("%s#%ld", sheet.name().c_str(), row * columns + column);
  }
  return core::format("%s#%g,%g,%gx%g", sheet.name().c_str(), x, y, w, h);
}

// The pictures are drawn for a 375-point-wide layout; the 320-point screens get their own,
// smaller drawing of each under the same file names, and so does the zoomed 6 Plus, which shows
// the 6 Plus class's _4x files on a 375-point screen instead of a 414-point one.
std::string folderForScreen(float width, int suffix) {
  const long w = std::lround(width);
  if (w == 320) return "w320";
  if (w == 375 && suffix == 4) return "w375";
  return "";
}

}  // namespace

void setImageLoaderConfig(const ImageLoaderConfig& c) {
  config() = c;
  dropPictures();
}

const ImageLoaderConfig& imageLoaderConfig() { return config(); }

void clearImageCache() { dropPictures(); }

DensityChoice imageDensityChoice() {
  const float s = config().screenScale;
  const int rounded = static_cast<int>(std::lround(s));
  const float width = config().screenWidth;
  if (UIDeviceHardware::isIphone6xPlus()) return {4, s, folderForScreen(width, 4)};
  if (UIDeviceHardware::isIphone6x()) return {rounded, s, folderForScreen(width, rounded)};
  if (UIDeviceHardware::isIphone3GS()) return {2, 2.0f, folderForScreen(width, 2)};
  return {rounded, s, folderForScreen(width, rounded)};
}

namespace {

PictureRequest requestFor(std::string_view baseName) {
  const DensityChoice d = imageDensityChoice();
  PictureRequest r;
  const std::string file = std::string(baseName) + core::format("_%dx", d.suffix) + ".png";
  r.key = d.folder + "/" + file + core::format("@%g", static_cast<double>(d.scale));
  r.scale = d.scale;
  // Named as the screen names it, so the view dump can say which picture a view shows.
  r.name = std::string(baseName) + ".png";
  // Names come from our own code and settings; keep them inside the bundle all the same.
  if (baseName.find("..") == std::string_view::npos && !baseName.empty() && baseName[0] != '/') {
    const std::filesystem::path bundle(config().bundleDir);
    if (!d.folder.empty()) r.paths.push_back((bundle / d.folder / file).string());
    r.paths.push_back((bundle / file).string());
  }
  return r;
}

std::string baseNameOf(std::string_view name) {
  std::string base(name);
  for (std::size_t pos; (pos = base.find(".png")) != std::string::npos;) base.erase(pos, 4);
  return base;
}

}  // namespace

void decodeImagesAhead(const std::vector<std::string_view>& names) {
  core::WorkerPool* pool = config().decodePool;
  if (!pool) return;
  for (std::string_view name : names) {
    PictureRequest request = requestFor(baseNameOf(name));
    if (request.paths.empty() || cache().count(request.key) || pending().count(request.key)) continue;
    auto entry = std::make_shared<PendingPicture>();
    entry->request = std::move(request);
    pending().emplace(entry->request.key, entry);
    pool->post([entry] {
      if (entry->take()) entry->decode();
    });
  }
}

namespace {

// The picture, from the cache, a decode ahead of need or the file; `keep` leaves it in the cache,
// otherwise it is no longer there afterwards.
gfx::Image picture(std::string_view baseName, bool keep) {
  PictureRequest request = requestFor(baseName);
  auto& c = cache();
  if (auto it = c.find(request.key); it != c.end()) {
    gfx::Image kept = it->second;
    if (!keep) c.erase(it);
    return kept;
  }
  gfx::Image image;
  if (auto it = pending().find(request.key); it != pending().end()) {
    const std::shared_ptr<PendingPicture> entry = it->second;
    pending().erase(it);
    // Not started yet: this thread decodes it rather than wait for a pool thread to come to it.
    if (entry->take()) entry->decode();
    image = entry->result.get();
  } else {
    image = decodePicture(request);
  }
  if (keep) c.emplace(std::move(request.key), image);
  return image;
}

}  // namespace

gfx::Image imageWithName(std::string_view baseName) { return picture(baseName, true); }

gfx::Image loadImageWithName(std::string_view name) { return imageWithName(baseNameOf(name)); }

gfx::Image takeImageWithName(std::string_view name) { return picture(baseNameOf(name), false); }

NinePatchSizes getNinePatchCapSizes(const gfx::Image& img) { return scanSides(img, 0, 0); }

NinePatchSizes getNinePatchContentSizes(const gfx::Image& img) {
  if (img.isNull()) return {0, 0, 0, 0};
  return scanSides(img, img.pixelHeight() - 1, img.pixelWidth() - 1);
}

gfx::Image renderImage(gfx::Size size, const std::function<void(gfx::Canvas&)>& draw) {
  if (!(size.width > 0) || !(size.height > 0) || !std::isfinite(size.width) || !std::isfinite(size.height)) {
    return {};
  }
  gfx::OffscreenCanvas canvas(size, config().screenScale);
  draw(canvas);
  return canvas.image();
}

gfx::Image imageInRect(const gfx::Image& image, const gfx::Rect& rect) {
  if (image.isNull()) return {};
  return renderImage(rect.size, [&](gfx::Canvas& c) {
           c.drawImage(image, gfx::Point{-rect.origin.x, -rect.origin.y});
         }).named(pieceName(image, rect));
}

gfx::Image imageByTrim1PixelBorder(const gfx::Image& image) {
  if (image.isNull()) return {};
  return image.cropped(1, 1, image.pixelWidth() - 2, image.pixelHeight() - 2).named(image.name());
}

gfx::Image imageByScalingToSize(const gfx::Image& image, gfx::Size size) {
  if (image.isNull()) return {};
  // The same picture at another size keeps its name.
  return renderImage(size, [&](gfx::Canvas& c) { c.drawImage(image, gfx::Rect{{0, 0}, size}); })
      .named(image.name());
}

gfx::Image imageRotatedByDegrees(const gfx::Image& image, float degrees) {
  if (image.isNull()) return {};
  const float radians = static_cast<float>(static_cast<double>(degrees) * M_PI / 180.0);
  const gfx::Size s = image.size();
  gfx::Rect box = gfx::AffineTransform::makeRotation(radians).apply(gfx::Rect{{-s.width / 2, -s.height / 2}, s});
  gfx::Size out{std::round(box.size.width * 1000) / 1000, std::round(box.size.height * 1000) / 1000};
  return renderImage(out, [&](gfx::Canvas& c) {
    c.translate(std::round(out.width / 2), std::round(out.height / 2));
    c.rotate(radians);
    c.drawImage(image, gfx::Point{std::round(-s.width / 2), std::round(-s.height / 2)});
  });
}

gfx::Image imageByHFlipping(const gfx::Image& image) {
  if (image.isNull()) return {};
  return renderImage(image.size(), [&](gfx::Canvas& c) {
    c.translate(image.size().width, 0);
    c.scale(-1, 1);
    c.drawImage(image, gfx::Point{0, 0});
  });
}

gfx::Image imageByApplyingAlpha(const gfx::Image& image, float alpha) {
  if (image.isNull()) return {};
  return renderImage(image.size(), [&](gfx::Canvas& c) {
    // Multiply over a transparent canvas keeps the colours and scales the coverage; the copy is
    // drawn with its rows reversed, as the pressed pictures have always looked.
    c.translate(0, image.size().height);
    c.scale(1, -1);
    c.setBlendMode(gfx::BlendMode::Multiply);
    c.setAlpha(alpha);
    c.drawImage(image, gfx::Point{0, 0});
  });
}

gfx::Image createImage(gfx::Size size, gfx::Color color) {
  return renderImage(size, [&](gfx::Canvas& c) {
    c.clear();
    c.setFillColor(color);
    c.fillRect(gfx::Rect{{0, 0}, size});
  });
}

void drawWithPatternBitmap(gfx::Canvas& canvas, const gfx::Image& image, const gfx::Rect& rect) {
  if (image.isNull()) return;
  const float tw = image.size().width, th = image.size().height;
  if (!(tw > 0) || !(th > 0) || !(rect.size.width > 0) || !(rect.size.height > 0)) return;
  const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  const int cols = static_cast<int>(std::floor(w / tw));
  const int rows = static_cast<int>(std::floor(h / th));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) canvas.drawImage(image, gfx::Point{x + c * tw, y + r * th});
  }
  const float remH = h - rows * th;
  if (remH != 0) {
    gfx::Image piece = imageInRect(image, gfx::Rect{{0, 0}, {tw, remH}});
    for (int c = 0; c < cols; ++c) canvas.drawImage(piece, gfx::Point{x + c * tw, y + rows * th});
  }
  const float remW = w - cols * tw;
  if (remW == 0) return;
  gfx::Image column = imageInRect(image, gfx::Rect{{0, 0}, {remW, th}});
  for (int r = 0; r < rows; ++r) canvas.drawImage(column, gfx::Point{x + cols * tw, y + r * th});
  if (remH == 0) return;
  canvas.drawImage(imageInRect(image, gfx::Rect{{0, 0}, {remW, remH}}), gfx::Point{x + cols * tw, y + rows * th});
}

void drawWith9PatchBitmap(gfx::Canvas& canvas, const gfx::Image& image, const NinePatchSizes& caps,
                          const gfx::Rect& rect) {
  if (image.isNull()) return;
  auto whole = [](float v) { return std::isfinite(v) ? std::trunc(v) : 0.0f; };
  const float L = whole(caps[0]), T = whole(caps[1]), R = whole(caps[2]), B = whole(caps[3]);
  const float iw = image.size().width, ih = image.size().height;
  const float W = whole(rect.size.width), H = whole(rect.size.height);
  // A piece with no area is skipped; so is any piece a too-small target would turn inside out.
  auto piece = [&](float x, float y, float w, float h) -> gfx::Image {
    if (!(w > 0) || !(h > 0)) return {};
    return imageInRect(image, gfx::Rect{{x, y}, {w, h}});
  };
  auto corner = [&](const gfx::Image& p, float x, float y) {
    if (!p.isNull()) canvas.drawImage(p, gfx::Point{x, y});
  };
  auto fill = [&](const gfx::Image& p, float x, float y, float w, float h) {
    if (!p.isNull() && w > 0 && h > 0) drawWithPatternBitmap(canvas, p, gfx::Rect{{x, y}, {w, h}});
  };
  const float midW = iw - L - R, midH = ih - T - B;
  corner(piece(0, 0, L, T), 0, 0);
  corner(piece(iw - R, 0, R, T), W - R, 0);
  corner(piece(0, ih - B, L, B), 0, H - B);
  corner(piece(iw - R, ih - B, R, B), W - R, H - B);
  fill(piece(L, 0, midW, T), L, 0, W - L - R, T);
  fill(piece(L, ih - B, midW, B), L, H - B, W - L - R, B);
  fill(piece(0, T, L, midH), 0, T, L, H - T - B);
  fill(piece(iw - R, T, R, midH), W - R, T, R, H - T - B);
  fill(piece(L, T, midW, midH), L, T, W - L - R, H - T - B);
}

void drawWith9PatchBitmap(gfx::Canvas& canvas, const gfx::Image& ninePatch, const gfx::Rect& rect) {
  if (ninePatch.isNull()) return;
  drawWith9PatchBitmap(canvas, imageByTrim1PixelBorder(ninePatch), getNinePatchCapSizes(ninePatch), rect);
}

gfx::Image createBitmapFrom9PatchBitmap(const gfx::Image& ninePatch, gfx::Size size) {
  return renderImage(size, [&](gfx::Canvas& c) { drawWith9PatchBitmap(c, ninePatch, gfx::Rect{{0, 0}, size}); })
      .named(ninePatch.name());
}

gfx::Image createBitmapFromBitmap(const gfx::Image& image, const NinePatchSizes& caps, gfx::Size size) {
  return renderImage(size, [&](gfx::Canvas& c) { drawWith9PatchBitmap(c, image, caps, gfx::Rect{{0, 0}, size}); })
      .named(image.name());
}

void drawVerticalGradient(gfx::Canvas& canvas, const gfx::Rect& rect, gfx::Color top, gfx::Color bottom) {
  gfx::Canvas::SavedState saved(canvas);
  canvas.clipToRect(rect);
  canvas.drawLinearGradient(gfx::Gradient(top, bottom), gfx::Point{rect.midX(), rect.minY()},
                            gfx::Point{rect.midX(), rect.maxY()});
}
