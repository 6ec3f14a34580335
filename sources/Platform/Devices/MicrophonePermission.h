// The simulated microphone question: answered from another thread, as the phone does.
#pragma once

#include <functional>
#include <optional>

namespace dev {

class MicrophonePermission {
 public:
  // With an answer fixed (command line, tests) no one is asked; without one the `ask` function
  // decides (the window's alert) and is consulted once.
  static void setFixedAnswer(std::optional<bool> granted);
  static std::optional<bool> fixedAnswer();
  // `answer` runs on a thread of its own with the decision; the caller hands it to the main loop.
  static void request(std::function<void(bool)> answer);
  static void reset();
};

}  // namespace dev
