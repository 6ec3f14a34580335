// The photo library: names, saving without overwriting, reading upright by EXIF, damaged files.
#include <gtest/gtest.h>

#include <filesystem>

#include "Devices/DeviceTestSupport.h"
#include "Platform/Devices/ExifOrientation.h"
#include "Platform/Devices/PhotoLibrary.h"
#include "SensorMeters/ZoneScope.h"

namespace {

// 2 × 1: red on the left, blue on the right.
gfx::Image redBlue() {
  // Pixels are 0xAARRGGBB, both opaque. The last argument below is the row length in bytes: 2
  // pixels of 4 bytes make 8.
  const std::uint32_t px[2] = {0xffff0000u, 0xff0000ffu};
  return gfx::Image::fromPremultipliedARGB(2, 1, px, 8);
}

// An APP1 EXIF segment holding IFD0 with one entry: tag, type, count, value (big or little endian).
std::vector<std::uint8_t> exifSegment(bool little, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                                      std::uint16_t value, std::uint16_t entries = 1) {
  // Holds the TIFF part alone, because offsets inside it count from its own first byte.
  std::vector<std::uint8_t> t;
  auto u16 = [&](std::uint16_t v) {
    if (little) {
      t.push_back(v & 0xff);
      t.push_back(v >> 8);
    } else {
      t.push_back(v >> 8);
      t.push_back(v & 0xff);
    }
  };
  // Built from two u16 calls, so both the halves and the bytes within them follow the byte order:
  // 8 is 08 00 00 00 in little endian and 00 00 00 08 in big endian.
  auto u32 = [&](std::uint32_t v) {
    if (little) {
      u16(v & 0xffff);
      u16(v >> 16);
    } else {
      u16(v >> 16);
      u16(v & 0xffff);
    }
  };
  // The doubled letter declares the byte order, II for little and MM for big, and reads the same
  // either way.
  t.push_back(little ? 'I' : 'M');
  t.push_back(little ? 'I' : 'M');
  u16(42);
  // IFD0 starts right after the 8-byte TIFF header.
  u32(8);
  // Only one entry is written whatever this says, so a count of 60000 claims far more data than
  // the segment holds.
  u16(entries);
  u16(tag);
  u16(type);
  u32(count);
  u16(value);
  // A 16-bit value sits at the front of the 4-byte value field, and these two bytes fill the rest.
  u16(0);
  // A zero offset means no further IFD follows.
  u32(0);
  std::vector<std::uint8_t> seg = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  seg.insert(seg.end(), t.begin(), t.end());
  // The JPEG length includes its own two bytes but not the FF E1 marker. The TIFF part has 8 + 2 +
  // 12 + 4 = 26 bytes, so the segment has 36 and the length is 34.
  const std::size_t len = seg.size() - 2;
  seg[2] = static_cast<std::uint8_t>(len >> 8);
  seg[3] = static_cast<std::uint8_t>(len & 0xff);
  return seg;
}

// Inserts the segment straight after the two-byte start-of-image marker, so the input must hold at
// least two bytes.
std::vector<std::uint8_t> withSegment(const std::vector<std::uint8_t>& jpeg, const std::vector<std::uint8_t>& seg) {
  std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  out.insert(out.end(), seg.begin(), seg.end());
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

TEST(ExifOrientation, ReadsTheTagOrFallsBackToAsStored) {
  const auto jpeg = gfx::Image::blank(4, 4).encode(gfx::ImageFormat::Jpeg);
  ASSERT_FALSE(jpeg.empty());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int expected;
  };
  // Takes its vector by value, so the caller's bytes stay whole.
  auto cut = [](std::vector<std::uint8_t> v, std::size_t n) {
    v.resize(n);
    return v;
  };
  // Type 3 is a 16-bit SHORT and type 4 a 32-bit LONG; only a SHORT under tag 0x0112 with a value
  // from 1 to 8 counts. The cut at 20 bytes keeps the 2-byte marker, the 10-byte segment head and
  // the 8-byte TIFF header, so the IFD0 offset points exactly at the end of the data.
  const Case cases[] = {
      {"no EXIF", jpeg, 1},
      {"big endian 6", withSegment(jpeg, exifSegment(false, 0x0112, 3, 1, 6)), 6},
      {"little endian 8", withSegment(jpeg, exifSegment(true, 0x0112, 3, 1, 8)), 8},
      {"value 9", withSegment(jpeg, exifSegment(false, 0x0112, 3, 1, 9)), 1},
      {"value 0", withSegment(jpeg, exifSegment(false, 0x0112, 3, 1, 0)), 1},
      {"wrong type", withSegment(jpeg, exifSegment(false, 0x0112, 4, 1, 6)), 1},
      {"other tag", withSegment(jpeg, exifSegment(false, 0x0110, 3, 1, 6)), 1},
      {"entry count past the end", withSegment(jpeg, exifSegment(false, 0x0110, 3, 1, 6, 60000)), 1},
      {"cut inside the segment", cut(withSegment(jpeg, exifSegment(false, 0x0112, 3, 1, 6)), 20), 1},
      {"not a JPEG", {'P', 'N', 'G', 0}, 1},
      {"empty", {}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dev::exifOrientation(c.bytes.data(), c.bytes.size()), c.expected) << c.what;
  }
}

TEST(ExifOrientation, UprightTurnsEachOrientation) {
  // Where red (left of the stored picture) ends up, for each EXIF orientation.
  struct Case {
    int orientation;
    int w, h;
    int redX, redY;
  };
  // Orientations 5 to 8 swap width and height. For 6 the left edge turns to the top, so red lands
  // at (0, 0) of a 1 × 2 picture; for 8 it turns to the bottom, (0, 1). A vertical flip does not
  // change a single row, which is why 1 and 4 agree.
  const Case cases[] = {
      {1, 2, 1, 0, 0}, {2, 2, 1, 1, 0}, {3, 2, 1, 1, 0}, {4, 2, 1, 0, 0},
      {5, 1, 2, 0, 0}, {6, 1, 2, 0, 0}, {7, 1, 2, 0, 1}, {8, 1, 2, 0, 1},
  };
  for (const auto& c : cases) {
    const gfx::Image up = dev::uprightImage(redBlue(), c.orientation);
    ASSERT_EQ(up.pixelWidth(), c.w) << c.orientation;
    ASSERT_EQ(up.pixelHeight(), c.h) << c.orientation;
    EXPECT_EQ(up.pixel(c.redX, c.redY).r, 255) << "orientation " << c.orientation;
  }
}

TEST(PhotoLibrary, SavesUnderTheTimeAndNeverOverwrites) {
  // File names use local time, so the zone is pinned to make the expected name hold on every
  // machine.
  ZoneScope zone("UTC");
  devtest::TempDir dir;
  // The test creates neither folder, so save() has to make both levels.
  const std::string folder = (dir.path() / "Pictures" / "Orvanta").string();
  dev::PhotoLibrary library(folder);
  const double t = 1804151107;  // 2027-03-04 09:05:07 UTC
  EXPECT_EQ(dev::PhotoLibrary::fileNameFor(t), "Sonoframe 2027-03-04 09.05.07.jpg");
  // The two pictures differ in size, so reading the first file back shows which one it holds.
  const auto first = library.save(gfx::Image::blank(6, 6), t);
  const auto second = library.save(gfx::Image::blank(3, 3), t);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(std::filesystem::path(*first).filename(), "Sonoframe 2027-03-04 09.05.07.jpg");
  EXPECT_EQ(std::filesystem::path(*second).filename(), "Sonoframe 2027-03-04 09.05.07 2.jpg");
  EXPECT_EQ(dev::PhotoLibrary::loadUpright(*first).pixelWidth(), 6) << "the first file kept";
  EXPECT_EQ(library.photos().size(), 2u) << "no temporary left behind";
  EXPECT_FALSE(library.save(gfx::Image(), t)) << "nothing to save";
}

TEST(PhotoLibrary, AFolderThatCannotBeWrittenSavesNothing) {
  devtest::TempDir dir;
  // A file where the folder's parent should be: no folder can be made there, not even by root.
  devtest::writeText(dir.path() / "Pictures", "a file");
  dev::PhotoLibrary library((dir.path() / "Pictures" / "Orvanta").string());
  EXPECT_FALSE(library.save(gfx::Image::blank(2, 2), 0));
}

TEST(PhotoLibrary, ReadsUprightAndRefusesDamagedFiles) {
  devtest::TempDir dir;
  // Enlarging without smoothing gives each colour an 8 × 8 area, so the lossy encoding leaves
  // clear red and blue to sample.
  const auto jpeg = redBlue().scaledTo(16, 8, gfx::FilterQuality::Nearest).encode(gfx::ImageFormat::Jpeg, 95);
  const auto turned = withSegment(jpeg, exifSegment(false, 0x0112, 3, 1, 6));
  devtest::writeText(dir.path() / "turned.jpg", std::string(turned.begin(), turned.end()));
  const gfx::Image up = dev::PhotoLibrary::loadUpright((dir.path() / "turned.jpg").string());
  ASSERT_EQ(up.pixelWidth(), 8);
  ASSERT_EQ(up.pixelHeight(), 16);
  // Red fills rows 0 to 7 and blue rows 8 to 15, so both samples lie away from the border. The
  // limit is 200, not 255, to allow for JPEG loss.
  EXPECT_GT(up.pixel(4, 2).r, 200) << "red on top after the quarter turn";
  EXPECT_GT(up.pixel(4, 13).b, 200);

  auto cut = jpeg;
  cut.resize(cut.size() / 3);
  devtest::writeText(dir.path() / "cut.jpg", std::string(cut.begin(), cut.end()));
  // The extension claims a picture but the content is plain text, so the load must fail on the
  // content.
  devtest::writeText(dir.path() / "text.png", "hello");
  EXPECT_TRUE(dev::PhotoLibrary::loadUpright((dir.path() / "text.png").string()).isNull());
  EXPECT_TRUE(dev::PhotoLibrary::loadUpright((dir.path() / "missing.jpg").string()).isNull());
  const gfx::Image partly = dev::PhotoLibrary::loadUpright((dir.path() / "cut.jpg").string());
  // A decoder may reject the cut file or return part of it. Both pass, but a returned picture must
  // have the full stored width.
  if (!partly.isNull()) {
    EXPECT_EQ(partly.pixelWidth(), 16) << "a cut picture shows what it holds, or nothing";
  }
}

}  // namespace
