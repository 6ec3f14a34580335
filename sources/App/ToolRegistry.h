// The instruments the application can build: one entry per tool index with its controller
// factory. An instrument that is not built into this program has no entry.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class View;
class ViewController;
}  // namespace ui

// Tool indexes, in menu order.
enum ToolIndex : int {
  kToolProtractor = 0,
  kToolRuler = 1,
  kToolSpiritLevel = 2,
  kToolSurfaceLevel = 3,
  kToolPlumbBob = 4,
  kToolSeismometer = 5,
  kToolStopWatch = 6,
  kToolTimers = 7,
  kToolMetronome = 8,
  kToolDecibel = 9,
  kToolTeslameter = 10,
  kToolCompass = 11,
  kToolCount = 12,
  kToolSettings = 12,  // marks the settings screen as current
};

inline bool isToolIndex(long long index) { return index >= 0 && index < kToolCount; }

// What the shell sends a tool's view beyond pause and resume.
class ToolTimerOwner {
 public:
  virtual ~ToolTimerOwner() = default;
  // Ends the tool's beep chain and sensor timers before the tool is released.
  virtual void stopTimer() = 0;
};

class ToolSessionOwner {
 public:
  virtual ~ToolSessionOwner() = default;
  virtual void saveSession() = 0;
};

// What the shell does to a tool at each switching moment. Each tool declares its own when it
// registers, so the delegate loops over entries and knows no tool by index.
struct ToolPolicy {
  // Sent `pause` right after it is chosen (and built, if it was not alive).
  bool pausedAtCreation = false;
  // Sent `pause` when the menu or the settings screen opens and `resume` when they close; a tool
  // without it runs on beneath them.
  bool pausesUnderMenu = false;
  // Sent `saveSession` just before that `pause`; only a view of the tool's own class is.
  bool savesSessionBeforePause = false;
  // Sent `stopTimer` before it is released.
  bool stopsTimerOnRelease = false;
  // Sent `saveSession` on background or termination while it is current.
  bool savesSession = false;
  // Tools are released in ascending rank.
  int releaseRank = 0;
  // Sent `saveSession` on background or termination whenever its controller exists, current or
  // not (beneath the settings screen too), so a quit from its settings page keeps its session.
  bool savesSessionWhileAlive = false;

  bool operator==(const ToolPolicy&) const = default;
};

struct ToolEntry {
  // Makes the tool's controller with its plain initialiser.
  std::function<std::shared_ptr<ui::ViewController>()> makeController;
  // Whether a view is of the tool's view class.
  std::function<bool(const ui::View*)> isToolView;
  // The tool view's class name, for the usage reporter's screen views.
  std::string viewClassName;
  ToolPolicy policy;
  // Called whenever another tool is chosen, whether this one lives or not (the sound-level
  // meter's process-wide audio engine).
  std::function<void()> destroyEngine;
};

class ToolRegistry {
 public:
  static ToolRegistry& shared();

  void add(int index, ToolEntry entry);
  // nullptr for an index out of range or a tool that is not built.
  const ToolEntry* entry(long long index) const;
  bool has(long long index) const { return entry(index) != nullptr; }
  // Every tool index, in the order tools are released: by rank, then by index (a tool that is
  // not built keeps its index as rank).
  std::array<int, kToolCount> releaseOrder() const;
  // Removes every entry (tests build registries of their own).
  void clear();

 private:
  std::array<ToolEntry, kToolCount> mEntries;
};

// Helper to make an entry for a controller class C whose view class is V.
template <class C, class V>
ToolEntry makeToolEntry(std::string viewClassName, ToolPolicy policy = {}) {
  return ToolEntry{
      [] { return std::static_pointer_cast<ui::ViewController>(std::make_shared<C>()); },
      [](const ui::View* v) { return dynamic_cast<const V*>(v) != nullptr; },
      std::move(viewClassName), policy, {}};
}
