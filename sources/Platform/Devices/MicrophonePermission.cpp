// The microphone question, answered on a detached thread so callers handle the hand-over.
#include "Platform/Devices/MicrophonePermission.h"

#include <atomic>
#include <thread>

namespace dev {

namespace {
// -1 unset, 0 denied, 1 granted.
std::atomic<int> gFixed{-1};
}  // namespace

void MicrophonePermission::setFixedAnswer(std::optional<bool> granted) {
  gFixed = granted ? int(*granted) : -1;
}

std::optional<bool> MicrophonePermission::fixedAnswer() {
  const int v = gFixed.load();
  if (v < 0) return std::nullopt;
  return v == 1;
}

void MicrophonePermission::request(std::function<void(bool)> answer) {
  const bool granted = fixedAnswer().value_or(true);
  std::thread([answer = std::move(answer), granted] { answer(granted); }).detach();
}

void MicrophonePermission::reset() { gFixed = -1; }

}  // namespace dev
