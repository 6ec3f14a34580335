// The registry of built instruments.
#include "App/ToolRegistry.h"

ToolRegistry& ToolRegistry::shared() {
  static ToolRegistry registry;
  return registry;
}

void ToolRegistry::add(int index, ToolEntry entry) {
  if (!isToolIndex(index) || !entry.makeController) return;
  mEntries[static_cast<std::size_t>(index)] = std::move(entry);
}

const ToolEntry* ToolRegistry::entry(long long index) const {
  if (!isToolIndex(index)) return nullptr;
  const ToolEntry& e = mEntries[static_cast<std::size_t>(index)];
  return e.makeController ? &e : nullptr;
}

void ToolRegistry::clear() {
  for (auto& e : mEntries) e = ToolEntry{};
}
