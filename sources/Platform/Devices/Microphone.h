// The microphone: fixed buffers of 1024 mono frames at 44.1 kHz in 8.24 fixed point, handed to one
// callback while started.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace dev {

class Microphone {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 1024;
  static constexpr double kBufferSeconds = double(kBufferFrames) / kSampleRate;
  // The callback may run on the capture thread: it must not block, allocate or lock.
  using Callback = std::function<void(std::span<const std::int32_t>)>;

  virtual ~Microphone() = default;
  // Set while stopped; a running microphone keeps the callback it was started with.
  virtual void setCallback(Callback callback) = 0;
  virtual void start() = 0;
  // Returns within a buffer; no callback runs after it returns.
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;

  // The microphone the host chose (capture device, file or generator); silence until one is set.
  using Factory = std::function<std::unique_ptr<Microphone>()>;
  static void setFactory(Factory factory);
  static std::unique_ptr<Microphone> make();
};

// 16-bit sample to 8.24 (v × 512, full scale 2^24), and a float sample (full scale 1.0, also
// 2^24) clamped to the 8.24 range first, NaN taken as silence.
std::int32_t sampleFrom16(std::int16_t v);
std::int32_t sampleFromFloat(float v);

}  // namespace dev
