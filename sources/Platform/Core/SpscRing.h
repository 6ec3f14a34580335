// A fixed ring from one thread to one other: no lock, no allocation after construction.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace core {

template <typename T, std::size_t N>
class SpscRing {
  static_assert(N >= 2 && (N & (N - 1)) == 0, "a power of two");

 public:
  // Producer side; false when full (the item is not added).
  bool push(const T& item) {
    const std::size_t w = mWrite.load(std::memory_order_relaxed);
    if (w - mRead.load(std::memory_order_acquire) >= N) return false;
    mItems[w & (N - 1)] = item;
    mWrite.store(w + 1, std::memory_order_release);
    return true;
  }
  // Consumer side.
  std::optional<T> pop() {
    const std::size_t r = mRead.load(std::memory_order_relaxed);
    if (r == mWrite.load(std::memory_order_acquire)) return std::nullopt;
    T item = mItems[r & (N - 1)];
    mRead.store(r + 1, std::memory_order_release);
    return item;
  }
  // Either side: a snapshot.
  bool empty() const { return mRead.load(std::memory_order_acquire) == mWrite.load(std::memory_order_acquire); }

 private:
  std::array<T, N> mItems{};
  std::atomic<std::size_t> mWrite{0};
  std::atomic<std::size_t> mRead{0};
};

}  // namespace core
