// The meters' CSV time format and files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <fstream>

#include "Core/TempDir.h"
#include "Platform/Core/Paths.h"
#include "SensorMeters/MeterRecordingFiles.h"
#include "SensorMeters/ZoneScope.h"

namespace {

// Pins the text form of a wall time and the life of the recording file on disk. The time test
// fixes the zone, so its expected texts don't depend on the machine. The file test goes from a
// fresh header through one appended line to a deleted file, and reads the result back in binary,
// so line ends count too.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(MeterRecordingFilesTest, CsvDateAndTimeInTheLocalZone) {
  ZoneScope zone("Europe/Berlin");
  // 2026-12-17 08:41:05.25 UTC is 09:41:05.25 in Berlin.
  const double t = 1797496865.25;
  // Minutes and hours are padded but seconds are not: 5.25 s gives "5.250". The last row takes off
  // 9 h 1 min 5.25 s and lands on 00:40 in Berlin, when UTC is still on the day before, so the
  // date must come from the local zone too.
  struct Case {
    double wall;
    const char* expected;
  } cases[] = {
      {t, "2026:12:17,09:41:5.250"},
      {t + 4.9996, "2026:12:17,09:41:10.249"},  // cut to whole milliseconds, never rounded up
      {t + 54.7499, "2026:12:17,09:41:59.999"},  // never "60.000"
      {t + 54.75, "2026:12:17,09:42:0.000"},
      {t - 32465.25, "2026:12:17,00:40:0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(MeterRecordingFiles::csvDateTime(c.wall), c.expected) << c.wall;
  EXPECT_EQ(MeterRecordingFiles::timeOfDay(t), "09:41:05");
  // Damaged times give a well-formed text, not garbage.
  EXPECT_EQ(MeterRecordingFiles::timeOfDay(std::nan("")).size(), 8u);
}

TEST(MeterRecordingFilesTest, NewFileHoldsTheHeaderAndAMissingFileDropsLines) {
  TempDir home;
  // The shared paths are process-wide, hence the restore at the end; the checks between are EXPECT
  // ones, so a failed one still reaches it.
  core::Paths::setShared(core::Paths::underHome(home.path()));
  MeterRecordingFiles files("SeismometerData.csv", "SeismometerData.zip");
  TempDir::write(files.archivePath(), "old archive");
  files.initDataFiles("Date,Time,X-Axis,Y-Axis,Z-Axis\n");
  EXPECT_FALSE(std::filesystem::exists(files.archivePath()));
  EXPECT_TRUE(files.appendLine("a,b\n"));
  EXPECT_EQ(slurp(files.csvPath()), "Date,Time,X-Axis,Y-Axis,Z-Axis\na,b\n");
  std::filesystem::remove(files.csvPath());
  EXPECT_FALSE(files.appendLine("c,d\n"));
  EXPECT_FALSE(std::filesystem::exists(files.csvPath()));
  core::Paths::setShared(core::Paths::fromEnvironment());
}
