// The recording files: appends open and close the file each time, so a crash loses one line.
#include "SensorMeters/MeterRecordingFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <ctime>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/RunLoop.h"

// Builds the paths of a meter's CSV file and archive, starts a fresh recording, appends lines to
// it and formats local times for those lines. initDataFiles has to run before appendLine, which
// opens the file without O_CREAT and so never makes one. The object holds just the two names:
// paths are worked out again on each call, and no descriptor stays open between calls.
std::string MeterRecordingFiles::csvPath() const { return core::Paths::shared().temporaryFolder() + "/" + mCsvName; }

std::string MeterRecordingFiles::archivePath() const {
  return core::Paths::shared().temporaryFolder() + "/" + mArchiveName;
}

void MeterRecordingFiles::initDataFiles(std::string_view header) const {
  ::unlink(csvPath().c_str());
  ::unlink(archivePath().c_str());
  core::AtomicFile::write(csvPath(), header, core::AtomicFile::Sync::None);
}

bool MeterRecordingFiles::appendLine(std::string_view line) const {
  const int fd = ::open(csvPath().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t done = 0;
  // write may take only part of the line, so the loop goes on from done. An interrupted call is
  // tried again; another error or a zero return ends the loop, and the part already written stays
  // in the file.
  while (done < line.size()) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return done == line.size();
}

std::string MeterRecordingFiles::csvDateTime(double wallTime) {
  if (!std::isfinite(wallTime)) wallTime = 0;
  // Floor, unlike a plain cast, keeps the fraction from going negative before 1970: -0.25 gives -1
  // and 0.75, so 750 ms.
  const double whole = std::floor(wallTime);
  const std::time_t t = static_cast<std::time_t>(whole);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Cut, never rounded: 59.9996 s must not print as 60.000.
  const int ms = std::clamp(static_cast<int>((wallTime - whole) * 1000.0 + 1e-4), 0, 999);
  return core::format("%02d:%02d:%02d,%02d:%02d:%2.3f", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                      tm.tm_min, tm.tm_sec + ms / 1000.0);
}

std::string MeterRecordingFiles::timeOfDay(double wallTime) {
  if (!std::isfinite(wallTime)) wallTime = 0;
  const std::time_t t = static_cast<std::time_t>(std::floor(wallTime));
  std::tm tm{};
  localtime_r(&t, &tm);
  return core::format("%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

double MeterRecordingFiles::now() {
  if (core::RunLoop* loop = core::RunLoop::main()) return loop->clock().wallTime();
  return static_cast<double>(std::time(nullptr));
}
