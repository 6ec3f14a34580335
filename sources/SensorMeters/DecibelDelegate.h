// What the sound-level engine tells its screens; every message is optional (a no-op by default).
#pragma once

class DecibelDelegate {
 public:
  virtual ~DecibelDelegate() = default;
  virtual void updateWithCurrentValue(float current, float average, float peak, float max) {
    (void)current, (void)average, (void)peak, (void)max;
  }
  virtual void onMicrophoneInitSuccessful() {}
  virtual void onMicrophoneAccessDenied() {}
};
