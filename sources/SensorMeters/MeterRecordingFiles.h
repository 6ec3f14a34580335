// A meter's recording on disk: its CSV file and zip archive in the private temporary folder, and
// the meters' shared time format for CSV lines.
#pragma once

#include <string>
#include <string_view>

class MeterRecordingFiles {
 public:
  // `csvName` as "SeismometerData.csv", `archiveName` as "SeismometerData.zip".
  MeterRecordingFiles(std::string csvName, std::string archiveName)
      : mCsvName(std::move(csvName)), mArchiveName(std::move(archiveName)) {}

  std::string csvPath() const;
  std::string archivePath() const;
  const std::string& csvName() const { return mCsvName; }
  const std::string& archiveName() const { return mArchiveName; }

  // Deletes the CSV file and the archive, then writes a new CSV file holding `header`; failures
  // are ignored (the file then stays missing and lines are dropped).
  void initDataFiles(std::string_view header) const;
  // Appends one line to an existing CSV file; a missing file drops the line.
  bool appendLine(std::string_view line) const;

  // "2026:12:17,09:41:5.250": local date and time of `wallTime`, seconds cut to whole
  // milliseconds, without a leading zero below 10.
  static std::string csvDateTime(double wallTime);
  // "09:41:05" (24-hour clock, local time), at most 15 characters.
  static std::string timeOfDay(double wallTime);
  // The current wall-clock time of the main loop (the system's when there is no loop).
  static double now();

 private:
  std::string mCsvName;
  std::string mArchiveName;
};
