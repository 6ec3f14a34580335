// Image storage (a cairo image surface nobody draws into), codecs and pixel operations.
#include "Platform/Graphics/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Graphics/ImageCodecs.h"

namespace gfx {

// Pixels live in a cairo image surface owned by a Data object, which Image copies share through a
// pointer to const. Factories get a size-checked surface from newSurface, fill it and wrap it;
// operations that change pixels do the same with a new surface, so other copies never see a
// change. Where nothing would change, several operations return the same image, name included.
// Direct pixel writes sit between a cairo flush and a mark-dirty call. Failure shows up as a null
// image, or as empty bytes from encode, not as an exception.
struct Image::Data {
  cairo_surface_t* surface = nullptr;
  int width = 0;
  int height = 0;
  // Row length in bytes as cairo chose it; rows are stepped by this and not by width * 4.
  int stride = 0;
  // Takes over one reference to the surface, which the destructor releases. A caller that doesn't
  // own a reference to give must add one first.
  explicit Data(cairo_surface_t* s)
      : surface(s),
        width(cairo_image_surface_get_width(s)),
        height(cairo_image_surface_get_height(s)),
        stride(cairo_image_surface_get_stride(s)) {}
  ~Data() { cairo_surface_destroy(surface); }
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;
  const std::uint8_t* row(int y) const { return cairo_image_surface_get_data(surface) + y * stride; }
};

namespace {

// size() divides by the scale, so zero, negative, infinite and NaN values become 1.
float sanitizeScale(float s) { return (std::isfinite(s) && s > 0) ? s : 1.0f; }

// A fresh transparent ARGB32 surface, or nullptr when the size is empty or too large for cairo.
cairo_surface_t* newSurface(int w, int h) {
  // The product is taken in long long because two int sides can overflow an int.
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
      static_cast<long long>(w) * h > kMaxImagePixels) {
    return nullptr;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // On failure cairo returns a surface in an error state, not nullptr; turning it into nullptr
  // leaves callers a single test.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;  // cairo clears new image surfaces
}

// The stride counts bytes, so it is added before the cast to 32-bit pixels. Callers flush the
// surface before writing through this pointer and mark it dirty afterwards.
std::uint32_t* pixelRow(cairo_surface_t* s, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                          y * cairo_image_surface_get_stride(s));
}

}  // namespace

Image Image::blank(int w, int h, float scale) {
  cairo_surface_t* s = newSurface(w, h);
  if (!s) return {};
  cairo_surface_mark_dirty(s);
  return Image(std::make_shared<const Data>(s), sanitizeScale(scale));
}

Image Image::fromPremultipliedARGB(int w, int h, const std::uint32_t* pixels, int strideBytes, float scale) {
  // A stride shorter than a row would make the last copy read past the buffer. A longer one is
  // padding, which the row-by-row copy skips.
  if (!pixels || strideBytes < w * 4) return {};
  cairo_surface_t* s = newSurface(w, h);
  if (!s) return {};
  cairo_surface_flush(s);
  const auto* src = reinterpret_cast<const std::uint8_t*>(pixels);
  for (int y = 0; y < h; ++y) std::memcpy(pixelRow(s, y), src + static_cast<std::size_t>(y) * strideBytes, w * 4u);
  cairo_surface_mark_dirty(s);
  return Image(std::make_shared<const Data>(s), sanitizeScale(scale));
}

Image Image::fromRGBA(int w, int h, const std::uint8_t* bytes, int strideBytes, float scale) {
  if (!bytes || strideBytes < w * 4) return {};
  cairo_surface_t* s = newSurface(w, h);
  if (!s) return {};
  cairo_surface_flush(s);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* in = bytes + static_cast<std::size_t>(y) * strideBytes;
    std::uint32_t* out = pixelRow(s, y);
    for (int x = 0; x < w; ++x, in += 4) {
      unsigned a = in[3];
      // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255 returns
      // the value unchanged and alpha 0 gives 0.
      auto pm = [a](unsigned v) { return (v * a + 127) / 255; };
      out[x] = (a << 24) | (pm(in[0]) << 16) | (pm(in[1]) << 8) | pm(in[2]);
    }
  }
  cairo_surface_mark_dirty(s);
  return Image(std::make_shared<const Data>(s), sanitizeScale(scale));
}

Image Image::fromCairoSurface(cairo_surface_t* surface, float scale) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return {};
  if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
      cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
    if (cairo_image_surface_get_width(surface) <= 0 || cairo_image_surface_get_height(surface) <= 0) return {};
    cairo_surface_flush(surface);
    // The pixels are shared, not copied. The added reference balances the destroy in ~Data, so the
    // caller still has to release its own.
    return Image(std::make_shared<const Data>(cairo_surface_reference(surface)), sanitizeScale(scale));
  }
  // Other formats and surface kinds are painted into an ARGB32 copy.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // A new context's clip covers the whole surface, which gives a size even for surface kinds
  // without a width getter.
  cairo_t* probe = cairo_create(surface);
  cairo_clip_extents(probe, &x0, &y0, &x1, &y1);
  cairo_destroy(probe);
  cairo_surface_t* s = newSurface(static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0)));
  if (!s) return {};
  cairo_t* cr = cairo_create(s);
  // The shift brings the top-left corner of the extents to (0, 0) of the copy.
  cairo_set_source_surface(cr, surface, -x0, -y0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return Image(std::make_shared<const Data>(s), sanitizeScale(scale));
}

Image Image::decode(const std::uint8_t* bytes, std::size_t length, float scale) {
  if (!bytes || length == 0) return {};
  cairo_surface_t* s = nullptr;
  if (isPngSignature(bytes, length)) {
    s = decodePng(bytes, length);
  } else if (isJpegSignature(bytes, length)) {
    s = decodeJpeg(bytes, length);
  }
  if (!s) return {};
  return Image(std::make_shared<const Data>(s), sanitizeScale(scale));
}

Image Image::loadFile(const std::string& path, float scale) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  std::streamoff length = in.tellg();
  // Checked before the buffer is allocated. A failed tellg gives -1 and is refused here together
  // with empty files.
  if (length <= 0 || length > kMaxImageFileBytes) return {};
  in.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return {};
  return decode(bytes, scale);
}

std::vector<std::uint8_t> Image::encode(ImageFormat format, int jpegQuality) const {
  if (isNull()) return {};
  if (format == ImageFormat::Png) return encodePng(mData->surface);
  return encodeJpeg(mData->surface, std::clamp(jpegQuality, 1, 100));
}

bool Image::saveFile(const std::string& path, ImageFormat format, int jpegQuality) const {
  std::vector<std::uint8_t> bytes = encode(format, jpegQuality);
  // A failed encode stops here, before anything at the path is touched.
  if (bytes.empty() || path.empty()) return false;
  return core::AtomicFile::write(path, bytes);
}

int Image::pixelWidth() const { return mData ? mData->width : 0; }
int Image::pixelHeight() const { return mData ? mData->height : 0; }

Size Image::size() const {
  if (!mData) return {};
  return {mData->width / mScale, mData->height / mScale};
}

const std::string& Image::name() const {
  // Gives unnamed images a string to refer to that outlives the call.
  static const std::string none;
  return mName ? *mName : none;
}

Image Image::named(std::string name) const {
  Image copy = *this;
  // A null image never carries a name, and an empty name removes the current one.
  if (isNull() || name.empty()) {
    copy.mName.reset();
  } else {
    copy.mName = std::make_shared<const std::string>(std::move(name));
  }
  return copy;
}

Image Image::withScale(float scale) const {
  if (!mData) return {};
  Image copy(mData, sanitizeScale(scale));
  // The constructor leaves the name unset, so it is carried over by hand.
  copy.mName = mName;
  return copy;
}

std::uint32_t Image::premultipliedPixel(int x, int y) const {
  if (!mData || x < 0 || y < 0 || x >= mData->width || y >= mData->height) return 0;
  std::uint32_t p;
  std::memcpy(&p, mData->row(y) + x * 4, 4);
  return p;
}

Image::RGBA8 Image::pixel(int x, int y) const {
  Color c = Color::fromPremultipliedARGB(premultipliedPixel(x, y));
  return {c.red8(), c.green8(), c.blue8(), c.alpha8()};
}

Color Image::color(int x, int y) const { return Color::fromPremultipliedARGB(premultipliedPixel(x, y)); }

// Points into the shared buffer without keeping it alive; hold an Image that shares it while
// reading.
const std::uint8_t* Image::bytes() const { return mData ? mData->row(0) : nullptr; }
int Image::stride() const { return mData ? mData->stride : 0; }

Image Image::cropped(int x, int y, int w, int h) const {
  if (!mData) return {};
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The far edge is measured from the unclipped x: x = -5 with width 20 keeps columns 0 to 14, not
  // 0 to 19. The sum is widened to long before adding.
  long x1 = std::min<long>(static_cast<long>(x) + w, mData->width);
  long y1 = std::min<long>(static_cast<long>(y) + h, mData->height);
  if (x1 <= x0 || y1 <= y0) return {};
  int cw = static_cast<int>(x1 - x0), ch = static_cast<int>(y1 - y0);
  if (x0 == 0 && y0 == 0 && cw == mData->width && ch == mData->height) return *this;
  // Starts at the crop's first pixel but keeps the full image's stride, so each step lands on the
  // same column one row down.
  return fromPremultipliedARGB(cw, ch, reinterpret_cast<const std::uint32_t*>(mData->row(y0) + x0 * 4),
                               mData->stride, mScale);
}

Image Image::scaledTo(int w, int h, FilterQuality quality) const {
  if (!mData) return {};
  if (w == mData->width && h == mData->height) return *this;
  cairo_surface_t* s = newSurface(w, h);
  if (!s) return {};
  cairo_t* cr = cairo_create(s);
  // Must come before the source is set, because cairo fixes the source's placement with the
  // transform in force at that moment.
  cairo_scale(cr, static_cast<double>(w) / mData->width, static_cast<double>(h) / mData->height);
  cairo_set_source_surface(cr, mData->surface, 0, 0);
  cairo_pattern_t* pat = cairo_get_source(cr);
  // Pad: the edge pixels are not faded by samples from outside the image.
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pat, static_cast<cairo_filter_t>(cairoFilterValue(quality)));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return Image(std::make_shared<const Data>(s), mScale);
}

Image Image::rotatedByDegrees(double degrees) const {
  if (!mData || !std::isfinite(degrees)) return {};
  const int w = mData->width, h = mData->height;
  double turns = degrees / 90.0;
  // The tolerance lets angles with small rounding errors still take the exact pixel-copy path.
  if (std::fabs(turns - std::round(turns)) < 1e-9) {
    // Reduced while still a double, so a huge angle doesn't overflow the int. fmod keeps the sign:
    // -90° gives -1, which becomes 3.
    int q = static_cast<int>(std::fmod(std::round(turns), 4.0));
    if (q < 0) q += 4;
    if (q == 0) return *this;
    int nw = (q == 2) ? w : h, nh = (q == 2) ? h : w;
    cairo_surface_t* s = newSurface(nw, nh);
    if (!s) return {};
    cairo_surface_flush(s);
    for (int y = 0; y < h; ++y) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(mData->row(y));
      for (int x = 0; x < w; ++x) {
        // Each input pixel has exactly one target, so no gaps are left. With w = 3, h = 2 and q =
        // 1 the target is 2×3, and input (0, 0) lands at (1, 0), the top right corner.
        int ox, oy;
        // Clockwise on a y-down screen.
        if (q == 1) { ox = h - 1 - y; oy = x; }
        else if (q == 2) { ox = w - 1 - x; oy = h - 1 - y; }
        else { ox = y; oy = w - 1 - x; }
        pixelRow(s, oy)[ox] = in[x];
      }
    }
    cairo_surface_mark_dirty(s);
    return Image(std::make_shared<const Data>(s), mScale);
  }
  double rad = degrees * M_PI / 180.0;
  Rect box = AffineTransform::makeRotation(rad).apply(Rect(0, 0, w, h));
  // The small allowance stops float noise, such as a width of 100.00001, from adding an extra
  // transparent column.
  int nw = static_cast<int>(std::ceil(box.width() - 1e-4));
  int nh = static_cast<int>(std::ceil(box.height() - 1e-4));
  cairo_surface_t* s = newSurface(nw, nh);
  if (!s) return {};
  cairo_t* cr = cairo_create(s);
  // Cairo applies the last call to points first: the source's centre moves to the origin, is
  // turned there, then moves to the centre of the target.
  cairo_translate(cr, nw / 2.0, nh / 2.0);
  cairo_rotate(cr, rad);
  cairo_translate(cr, -w / 2.0, -h / 2.0);
  cairo_set_source_surface(cr, mData->surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // The extend mode stays at cairo's default of none, unlike in scaledTo, so the corners outside
  // the turned picture stay transparent.
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return Image(std::make_shared<const Data>(s), mScale);
}

Image Image::flippedHorizontally() const {
  if (!mData) return {};
  cairo_surface_t* s = newSurface(mData->width, mData->height);
  if (!s) return {};
  cairo_surface_flush(s);
  for (int y = 0; y < mData->height; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(mData->row(y));
    std::uint32_t* out = pixelRow(s, y);
    // Reverses whole 32-bit pixels, so the channels inside each one keep their order.
    std::reverse_copy(in, in + mData->width, out);
  }
  cairo_surface_mark_dirty(s);
  return Image(std::make_shared<const Data>(s), mScale);
}

Image Image::flippedVertically() const {
  if (!mData) return {};
  cairo_surface_t* s = newSurface(mData->width, mData->height);
  if (!s) return {};
  cairo_surface_flush(s);
  for (int y = 0; y < mData->height; ++y)
    std::memcpy(pixelRow(s, mData->height - 1 - y), mData->row(y), mData->width * 4u);
  cairo_surface_mark_dirty(s);
  return Image(std::make_shared<const Data>(s), mScale);
}

Image Image::multipliedAlpha(float alpha) const {
  if (!mData) return {};
  // NaN is caught first because std::clamp would pass it through.
  float a = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
  if (a == 1.0f) return *this;
  cairo_surface_t* s = newSurface(mData->width, mData->height);
  if (!s) return {};
  cairo_surface_flush(s);
  // Premultiplied: every channel scales with the coverage.
  unsigned f = static_cast<unsigned>(std::lround(a * 65536.0f));
  for (int y = 0; y < mData->height; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(mData->row(y));
    std::uint32_t* out = pixelRow(s, y);
    for (int x = 0; x < mData->width; ++x) {
      std::uint32_t p = in[x], q = 0;
      // f is alpha in 1/65536 steps and 32768 rounds to nearest: 255 at alpha 0.5 gives 8388608 >>
      // 16 = 128. All four channels round alike, so no colour ends up above its alpha.
      for (int sh = 0; sh < 32; sh += 8) q |= ((((p >> sh) & 0xffu) * f + 32768u) >> 16) << sh;
      out[x] = q;
    }
  }
  cairo_surface_mark_dirty(s);
  return Image(std::make_shared<const Data>(s), mScale);
}

// Borrowed: Data keeps the reference, so the caller must not destroy the surface.
cairo_surface_t* Image::cairoSurface() const { return mData ? mData->surface : nullptr; }

bool Image::samePixels(const Image& o) const {
  if (isNull() || o.isNull()) return isNull() && o.isNull();
  // Scales must match exactly, even for a shared buffer; names are not compared.
  if (mScale != o.mScale) return false;
  if (mData == o.mData) return true;
  if (mData->width != o.mData->width || mData->height != o.mData->height) return false;
  // Compares only the pixel bytes of each row, leaving out any stride padding.
  for (int y = 0; y < mData->height; ++y)
    if (std::memcmp(mData->row(y), o.mData->row(y), mData->width * 4u) != 0) return false;
  return true;
}

}  // namespace gfx
