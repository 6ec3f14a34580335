// The setlist preset string.
#include "TimeTools/SetlistCodec.h"

#include <charconv>


namespace {

// A field that is a plain decimal integer (no sign, no spaces), within [lo, hi].
std::optional<int> strictInteger(const std::string& s, int lo, int hi) {
  // At most nine digits, so the largest value, 999999999, still fits a 32-bit int.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The parse must use up the whole field: "60x" stops at the x and is refused.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

bool SetlistPreset::isPlayable() const {
  // The range alone would let 3, 5, 6 and 7 through, so the note is also compared with 2, 4 and 8.
  const auto note = strictInteger(noteValue, 2, 8);
  return strictInteger(bpm, 40, 208) && strictInteger(meter, 1, 13) && note && (*note == 2 || *note == 4 || *note == 8) &&
         strictInteger(subdivision, 1, 4);
}

// 0 lies outside all four ranges, so from these getters it means a missing or bad field.
int SetlistPreset::bpmValue() const { return strictInteger(bpm, 40, 208).value_or(0); }
int SetlistPreset::meterValue() const { return strictInteger(meter, 1, 13).value_or(0); }
int SetlistPreset::noteValueValue() const { return strictInteger(noteValue, 2, 8).value_or(0); }
int SetlistPreset::subdivisionValue() const { return strictInteger(subdivision, 1, 4).value_or(0); }

std::string SetlistCodec::format(std::string_view name, int bpm, std::string_view meter, std::string_view noteValue,
                                 std::string_view subdivision) {
  std::string out(name);
  out += '-';
  out += std::to_string(bpm);
  for (std::string_view field : {meter, noteValue, subdivision}) {
    out += '-';
    out += field;
  }
  return out;
}

std::optional<SetlistPreset> SetlistCodec::parse(std::string_view text) {
  std::string_view rest = text;
  std::string fields[4];
  // Cuts fields off the end, last one first: "A-B-60-3-4-1" gives "1", "4", "3" and "60", and the
  // rest, "A-B", is the name. Fields are not checked here and may be empty; isPlayable() judges
  // them.
  for (int i = 3; i >= 0; --i) {
    const std::size_t dash = rest.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    fields[i] = std::string(rest.substr(dash + 1));
    rest = rest.substr(0, dash);
  }
  SetlistPreset p;
  p.name = std::string(rest);
  p.bpm = std::move(fields[0]);
  p.meter = std::move(fields[1]);
  p.noteValue = std::move(fields[2]);
  p.subdivision = std::move(fields[3]);
  return p;
}
