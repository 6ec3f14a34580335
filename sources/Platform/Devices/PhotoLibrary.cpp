// Saving by a temporary file linked to its final name (link fails when the name is taken, so
// nothing is overwritten), and reading with the EXIF turn applied.
#include "Platform/Devices/PhotoLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "Platform/Core/Paths.h"
#include "Platform/Core/ReadFile.h"
#include "Platform/Devices/ExifOrientation.h"

namespace dev {

// Stores pictures as JPEG files in one folder and reads them back upright. save() encodes in
// memory, writes a hidden temporary file in the same folder, then links it to the first free name
// from fileNameFor(), so the final name appears only on a fully written file. photos() skips dot
// files, which also hides those temporaries, and loadUpright() turns a decoded picture by its EXIF
// orientation.
PhotoLibrary::PhotoLibrary() : mFolder(core::Paths::shared().picturesFolder()) {}

std::string PhotoLibrary::fileNameFor(double wallTime, int copy) {
  // A time that is not finite counts as 0, since casting it would be undefined. floor keeps times
  // before 1970 in their own second: -0.5 becomes -1, not 0.
  const std::time_t t = std::isfinite(wallTime) ? static_cast<std::time_t>(std::floor(wallTime)) : 0;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "Sonoframe %04d-%02d-%02d %02d.%02d.%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  std::string name = buf;
  if (copy >= 2) name += " " + std::to_string(copy);
  return name + ".jpg";
}

std::optional<std::string> PhotoLibrary::save(const gfx::Image& image, double wallTime, int quality) const {
  if (!image || !core::Paths::makeFolders(mFolder)) return std::nullopt;
  const std::vector<std::uint8_t> jpeg = image.encode(gfx::ImageFormat::Jpeg, quality);
  if (jpeg.empty()) return std::nullopt;
  std::string temp = mFolder + "/.Sonoframe-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return std::nullopt;
  bool written = true;
  // write may take fewer bytes than asked, so the loop goes on from done. An interrupted call is
  // repeated; another error or a zero return gives up.
  for (std::size_t done = 0; done < jpeg.size();) {
    const ssize_t n = ::write(fd, jpeg.data() + done, jpeg.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // The data is flushed before the final name exists, so a crash cannot leave that name on a
  // half-stored picture.
  written = written && ::fsync(fd) == 0;
  ::close(fd);
  std::optional<std::string> result;
  if (written) {
    for (int copy = 1; copy < 1000; ++copy) {
      const std::string path = mFolder + "/" + fileNameFor(wallTime, copy);
      if (::link(temp.c_str(), path.c_str()) == 0) {
        ::chmod(path.c_str(), 0644);
        result = path;
        break;
      }
      // Only a taken name leads to the next number; another error ends the search without a
      // result.
      if (errno != EEXIST) break;
    }
  }
  ::unlink(temp.c_str());
  return result;
}

std::vector<std::string> PhotoLibrary::photos() const {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(mFolder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".jpg" || ext == ".jpeg" || ext == ".png") out.push_back(entry.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

gfx::Image PhotoLibrary::loadUpright(const std::string& path) {
  // A photo larger than this is not one the program made or can show.
  auto bytes = core::readFileContents(path, 64u * 1024 * 1024);
  if (!bytes) return {};
  const gfx::Image image = gfx::Image::decode(*bytes);
  if (!image) return {};
  return uprightImage(image, exifOrientation(bytes->data(), bytes->size()));
}

}  // namespace dev
