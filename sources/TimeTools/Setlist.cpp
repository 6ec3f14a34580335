// The class-level setlist.
#include "TimeTools/Setlist.h"

#include "Platform/Core/Paths.h"
#include "TimeTools/MetronomeSettings.h"
#include "TimeTools/SetlistFile.h"

namespace {

// Holds the one setlist value in a function-local static that the methods here share, so they all
// see the same list. load() fills it from the file or from the seed, append() and removeAt()
// change it in memory, and save() writes it out; an edit reaches the disk only once save() is
// called after it. A null value means not loaded and counts as empty.
core::Value& storage() {
  static core::Value list;
  return list;
}

core::Value seed() {
  core::Value list = core::Value::emptyArray();
  for (const char* preset : {"Song 1-60-3-4-1", "Song 2-120-6-8-2", "Song 3-90-1-2-3"}) list.append(core::Value(preset));
  return list;
}

}  // namespace

core::Value& Setlist::presetList() { return storage(); }

std::string Setlist::filePath() { return core::Paths::shared().documentsFolder() + "/" + SetlistFile::kFileName; }

void Setlist::load() {
  core::Value list;
  if (SetlistFile::read(filePath(), list) == SetlistFile::ReadResult::Read) {
    storage() = std::move(list);
    return;
  }
  storage() = seed();
  save();
}

bool Setlist::save() {
  // A list that is no array, such as null before the first load, is written as an empty array, so
  // the next load reads a valid file and does not seed.
  if (!storage().isArray()) storage() = core::Value::emptyArray();
  return SetlistFile::write(filePath(), storage());
}

int Setlist::count() { return storage().isArray() ? static_cast<int>(storage().count()) : 0; }

std::optional<SetlistPreset> Setlist::presetAt(int index) {
  if (index < 0 || index >= count()) return std::nullopt;
  const core::Value& v = storage()[static_cast<std::size_t>(index)];
  if (!v.isString()) return std::nullopt;
  return SetlistCodec::parse(v.stringValue());
}

int Setlist::currentPresetIndex() {
  const int bpm = MetronomeSettings::bpm();
  const int meter = MetronomeSettings::meter();
  const int note = MetronomeSettings::noteValue();
  const int sub = MetronomeSettings::subdivision();
  for (int i = 0; i < count(); ++i) {
    auto p = presetAt(i);
    // Unplayable entries are skipped first, as their getters may answer 0. With tempo 60, 3 beats,
    // note 4 and subdivision 1, "Song 1-60-3-4-1" matches.
    if (!p || !p->isPlayable()) continue;
    if (p->bpmValue() == bpm && p->meterValue() == meter && p->noteValueValue() == note && p->subdivisionValue() == sub)
      return i;
  }
  return -1;
}

void Setlist::append(const std::string& presetString) {
  if (!storage().isArray()) storage() = core::Value::emptyArray();
  storage().append(core::Value(presetString));
}

bool Setlist::removeAt(int index) {
  if (index < 0 || index >= count()) return false;
  core::Array* a = storage().mutableArray();
  a->erase(a->begin() + index);
  return true;
}

void Setlist::reset() { storage() = core::Value(); }
