// A bounds-checked walk over JPEG markers to IFD0's orientation entry; nothing else is read.
#include "Platform/Devices/ExifOrientation.h"

#include <cstring>

namespace dev {

namespace {

// Finds a photo's EXIF orientation in raw JPEG bytes and turns or mirrors a decoded image to
// match. The outer walk steps from marker to marker until it meets an EXIF segment, whose TIFF
// block is then searched for the orientation entry. Missing, damaged or out-of-range data gives 1,
// which leaves the image unchanged.
struct Reader {
  const std::uint8_t* p;
  std::size_t n;
  bool little;
  // Subtracting instead of adding avoids overflow: with n = 20, 12 bytes at 16 fail because only 4
  // remain. The readers below do not check, so callers must do so first.
  bool ok(std::size_t at, std::size_t len) const { return at <= n && len <= n - at; }
  std::uint16_t u16(std::size_t at) const {
    return little ? std::uint16_t(p[at] | (p[at + 1] << 8)) : std::uint16_t((p[at] << 8) | p[at + 1]);
  }
  std::uint32_t u32(std::size_t at) const {
    return little ? (std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8 | std::uint32_t(p[at + 2]) << 16 |
                     std::uint32_t(p[at + 3]) << 24)
                  : (std::uint32_t(p[at]) << 24 | std::uint32_t(p[at + 1]) << 16 | std::uint32_t(p[at + 2]) << 8 |
                     std::uint32_t(p[at + 3]));
  }
};

// The orientation in a TIFF block (the EXIF payload after "Exif\0\0"), or 1.
int tiffOrientation(const std::uint8_t* p, std::size_t n) {
  if (n < 8) return 1;
  Reader r{p, n, false};
  if (p[0] == 'I' && p[1] == 'I') r.little = true;
  else if (!(p[0] == 'M' && p[1] == 'M')) return 1;
  if (r.u16(2) != 42) return 1;
  // The offset counts from the start of the TIFF block, not of the file.
  const std::uint32_t ifd = r.u32(4);
  if (!r.ok(ifd, 2)) return 1;
  const std::uint16_t count = r.u16(ifd);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Entries are 12 bytes after a 2-byte count: with the directory at 8, entry 1 starts at 8 + 2
    // + 12 = 22.
    const std::size_t e = ifd + 2 + std::size_t(i) * 12;
    if (!r.ok(e, 12)) return 1;
    if (r.u16(e) != 0x0112) continue;
    // SHORT, one value, kept in the entry itself.
    if (r.u16(e + 2) != 3 || r.u32(e + 4) != 1) return 1;
    // A SHORT fills the first two bytes of the 4-byte value field in either byte order.
    const int v = r.u16(e + 8);
    return v >= 1 && v <= 8 ? v : 1;
  }
  return 1;
}

}  // namespace

int exifOrientation(const std::uint8_t* bytes, std::size_t length) {
  if (!bytes || length < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 1;
  std::size_t at = 2;
  while (at + 4 <= length) {
    if (bytes[at] != 0xFF) return 1;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // Start of scan or end of image: no EXIF came before the picture data.
    if (marker == 0xDA || marker == 0xD9) return 1;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    const std::size_t segment = (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
    // The length is big-endian whatever the TIFF order, and counts its own two bytes but not the
    // marker. Below 2, the payload length would wrap around.
    if (segment < 2 || segment > length - at - 2) return 1;
    const std::uint8_t* payload = bytes + at + 4;
    const std::size_t payloadLength = segment - 2;
    // APP1 can hold other data, such as XMP, so the signature decides; other segments are skipped.
    if (marker == 0xE1 && payloadLength >= 6 && std::memcmp(payload, "Exif\0\0", 6) == 0) {
      return tiffOrientation(payload + 6, payloadLength - 6);
    }
    at += 2 + segment;
  }
  return 1;
}

gfx::Image uprightImage(const gfx::Image& image, int orientation) {
  switch (orientation) {
    case 2: return image.flippedHorizontally();
    case 3: return image.rotatedByDegrees(180);
    case 4: return image.flippedVertically();
    // Turning comes before mirroring: the other way round, case 5 would give the result of case 7.
    case 5: return image.rotatedByDegrees(90).flippedHorizontally();
    case 6: return image.rotatedByDegrees(90);
    case 7: return image.rotatedByDegrees(90).flippedVertically();
    case 8: return image.rotatedByDegrees(270);
    default: return image;
  }
}

}  // namespace dev
