// libFuzzer target: any bytes as a photo from the library: the EXIF orientation is 1…8, and the
// decoded picture turns upright into the size its orientation promises.
#include <cstdint>
#include <cstdlib>

#include "Platform/Devices/ExifOrientation.h"
#include "Platform/Graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int o = dev::exifOrientation(data, size);
  if (o < 1 || o > 8) std::abort();
  const gfx::Image image = gfx::Image::decode(data, size);
  if (image.isNull() || image.pixelWidth() > 2048 || image.pixelHeight() > 2048) return 0;
  const gfx::Image up = dev::uprightImage(image, o);
  const bool swaps = o >= 5;
  if (up.pixelWidth() != (swaps ? image.pixelHeight() : image.pixelWidth())) std::abort();
  return 0;
}
