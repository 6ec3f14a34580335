// Forgiving CSV reading for sensor recordings.
#include "Platform/Devices/CsvRecording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Core/Format.h"

namespace dev {

namespace {

// Turns CSV text into rows of finite numbers whose times start at zero and never go back, then
// finds rows by time. The file loader checks the size and hands the text to the parser, which
// drops unusable lines instead of failing. The lookup is a binary search, so it depends on the
// time order the parser keeps.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The whole field must be one finite number.
std::optional<double> number(std::string_view field) {
  field = trim(field);
  if (field.empty()) return std::nullopt;
  std::string text(field);
  std::size_t used = 0;
  double v = core::parseRealC(text, &used);
  // The parse must use up the whole trimmed field, so "1.5x" is refused; infinities and NaN are
  // refused too.
  if (used != text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

CsvRecording CsvRecording::parse(std::string_view text, std::size_t columns) {
  CsvRecording rec;
  rec.mColumns = columns;
  if (columns == 0) return rec;
  double first = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    std::vector<double> row;
    row.reserve(columns);
    std::string_view rest = line;
    bool ok = true;
    while (row.size() < columns) {
      std::size_t comma = rest.find(',');
      auto v = number(rest.substr(0, comma));
      if (!v) {
        ok = false;
        break;
      }
      row.push_back(*v);
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    if (!ok || row.size() < columns) continue;
    if (rec.mRows.empty()) first = row[0];
    row[0] -= first;
    // Times 5, 7, 6 become 0, 2 and 1, and the third row is skipped. Subtracting two huge finite
    // times can still overflow, hence this second finite check.
    if (!std::isfinite(row[0]) || (!rec.mRows.empty() && row[0] < rec.mRows.back()[0])) continue;
    rec.mRows.push_back(std::move(row));
  }
  return rec;
}

std::optional<CsvRecording> CsvRecording::load(const std::filesystem::path& file,
                                               std::size_t columns) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse(text, columns);
}

double CsvRecording::length() const {
  if (mRows.size() < 2) return 0;
  // Three rows at 0, 1 and 2 seconds give 2 * 3 / 2 = 3, so the last row also lasts a second.
  return duration() * double(mRows.size()) / double(mRows.size() - 1);
}

const std::vector<double>* CsvRecording::rowAt(double t) const {
  if (mRows.empty()) return nullptr;
  // Finds the first row later than t; the row before it is the answer, and among equal times that
  // is the last one.
  auto it =
      std::upper_bound(mRows.begin(), mRows.end(), t,
                       [](double value, const std::vector<double>& r) { return value < r[0]; });
  if (it == mRows.begin()) return &mRows.front();
  return &*(it - 1);
}

}  // namespace dev
