// The microphone question, answered on a detached thread so callers handle the hand-over.
#include "Platform/Devices/MicrophonePermission.h"

#include <atomic>
#include <memory>
#include <thread>

namespace dev {

namespace {
// -1 unset, 0 denied, 1 granted.
std::atomic<int> gFixed{-1};
MicrophonePermission::Asker& asker() {
  static MicrophonePermission::Asker a;
  return a;
}

void answerFromAnotherThread(std::function<void(bool)> answer, bool granted) {
  std::thread([answer = std::move(answer), granted] { answer(granted); }).detach();
}
}  // namespace

void MicrophonePermission::setAsker(Asker a) { asker() = std::move(a); }

void MicrophonePermission::setFixedAnswer(std::optional<bool> granted) {
  gFixed = granted ? int(*granted) : -1;
}

std::optional<bool> MicrophonePermission::fixedAnswer() {
  const int v = gFixed.load();
  if (v < 0) return std::nullopt;
  return v == 1;
}

void MicrophonePermission::request(std::function<void(bool)> answer) {
  if (auto fixed = fixedAnswer(); fixed || !asker()) {
    answerFromAnotherThread(std::move(answer), fixed.value_or(true));
    return;
  }
  // Only the first reply counts, whatever the asker does with it.
  auto pending = std::make_shared<std::function<void(bool)>>(std::move(answer));
  asker()([pending](bool granted) {
    if (!*pending) return;
    answerFromAnotherThread(std::move(*pending), granted);
    *pending = nullptr;
  });
}

void MicrophonePermission::reset() {
  gFixed = -1;
  asker() = nullptr;
}

}  // namespace dev
