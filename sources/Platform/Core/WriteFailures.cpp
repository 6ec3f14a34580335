// One message per failing file and streak, counted for the hosts' exit status.
#include "Platform/Core/WriteFailures.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace core {

namespace {
// Tracks which paths are currently failing and counts every failed write, in one mutex-guarded
// state shared by the whole process. A path's first failure adds it to the set and produces a
// message; succeeded() removes it, so the next failure is reported again.
struct State {
  std::mutex mutex;
  std::set<std::string> failing;
  std::uint64_t count = 0;
  WriteFailures::Sink sink;
};

State& state() {
  static State s;
  return s;
}
}  // namespace

void WriteFailures::failed(const std::string& path, int err) {
  State& s = state();
  std::string line;
  Sink sink;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.count;
    // The count has already gone up, so a repeated failure stays silent but is still counted.
    if (!s.failing.insert(path).second) return;
    line = "orvanta: could not save " + path + ": " + std::strerror(err);
    sink = s.sink;
  }
  // Called on a copy, outside the lock, so a sink may itself call count() or setSinkForTesting()
  // without deadlock.
  if (sink) {
    sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
}

void WriteFailures::succeeded(const std::string& path) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.failing.erase(path);
}

std::uint64_t WriteFailures::count() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.count;
}

void WriteFailures::setSinkForTesting(Sink sink) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.sink = std::move(sink);
}

}  // namespace core
