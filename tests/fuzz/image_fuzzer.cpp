// libFuzzer target: PNG and JPEG bytes of any shape decode to a bounded image or to none, and a
// decoded image survives the operations the loader applies (scale, crop, nine-patch reads).
#include <cstdint>
#include <cstdlib>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gfx::Image image = gfx::Image::decode(data, size, 2);
  if (image.isNull()) return 0;
  if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0 || image.pixelWidth() > gfx::kMaxImageSide ||
      image.pixelHeight() > gfx::kMaxImageSide ||
      static_cast<long long>(image.pixelWidth()) * image.pixelHeight() > gfx::kMaxImagePixels)
    std::abort();
  // What the nine-patch reader and the loader do with a picture: its border pixels, a corner cut
  // and a small copy.
  const int w = image.pixelWidth(), h = image.pixelHeight();
  for (int x = -1; x <= w; x += (w > 64 ? w / 16 : 1)) (void)image.pixel(x, 0), (void)image.pixel(x, h - 1);
  gfx::Image corner = image.cropped(w / 2, h / 2, w, h);
  if (corner.isNull() || corner.pixelWidth() > w) std::abort();
  gfx::Image small = image.scaledTo(w > 32 ? 32 : w, h > 32 ? 32 : h);
  if (small.isNull()) std::abort();
  return 0;
}
