// One setlist preset as its file stores it: "name-tempo-beats-note-subdivision", read from the
// end so a name may itself hold "-".
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SetlistPreset {
  std::string name;
  // The four fields as they stand in the string; loading stores them so.
  std::string bpm, meter, noteValue, subdivision;

  // True when all five fields are there and each number is one the metronome plays as written:
  // tempo 40 to 208, beats 1 to 13, note 2, 4 or 8, subdivision 1 to 4.
  bool isPlayable() const;
  int bpmValue() const;
  int meterValue() const;
  int noteValueValue() const;
  int subdivisionValue() const;
};

class SetlistCodec {
 public:
  static std::string format(std::string_view name, int bpm, std::string_view meter, std::string_view noteValue,
                            std::string_view subdivision);
  // nullopt when the string has fewer than four "-".
  static std::optional<SetlistPreset> parse(std::string_view text);
};
