// The registry of built instruments.
#include "App/ToolRegistry.h"

#include <algorithm>
#include <numeric>

// Keeps one entry per tool index in a fixed array, where an empty makeController marks a tool that
// is not built. add ignores entries without a factory, and entry returns nullptr for them.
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

std::array<int, kToolCount> ToolRegistry::releaseOrder() const {
  std::array<int, kToolCount> order;
  std::iota(order.begin(), order.end(), 0);
  auto rank = [this](int i) {
    const ToolEntry* e = entry(i);
    return e ? e->policy.releaseRank : i;
  };
  // The indexes start in ascending order and the sort is stable, so tools 2 and 5 of equal rank
  // stay in that order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });
  return order;
}

void ToolRegistry::clear() {
  for (auto& e : mEntries) e = ToolEntry{};
}
