// A recorded sensor stream (CSV rows of time and values), replayed by looking up a time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace dev {

class CsvRecording {
 public:
  // Recordings larger than this are refused.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  // Keeps the lines that start with `columns` numbers (the time first; further fields are
  // ignored); a header, a damaged line, a number that is not finite or a time that goes back
  // are skipped. Times are taken relative to the first row kept.
  static CsvRecording parse(std::string_view text, std::size_t columns);
  static std::optional<CsvRecording> load(const std::filesystem::path& file, std::size_t columns);

  bool empty() const { return mRows.empty(); }
  std::size_t size() const { return mRows.size(); }
  std::size_t columns() const { return mColumns; }
  // Time of the last row.
  double duration() const { return mRows.empty() ? 0 : mRows.back()[0]; }
  // How long a replay lasts: the last row holds for the rows' average spacing, as the others do.
  double length() const;
  const std::vector<double>& row(std::size_t i) const { return mRows[i]; }
  // The last row at or before `t` seconds from the start (the first row before it); nullptr
  // when empty.
  const std::vector<double>* rowAt(double t) const;

 private:
  std::size_t mColumns = 0;
  std::vector<std::vector<double>> mRows;
};

}  // namespace dev
