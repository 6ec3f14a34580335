// What fills an audio stream: called on the audio side for each block before it is mixed.
#pragma once

#include <cstdint>

namespace dev {

class AudioStreamBlock;

class AudioStreamProducer {
 public:
  virtual ~AudioStreamProducer() = default;

  // Audio side (the stream's feeder thread, or whoever pulls the stream), blocks in frame order.
  // Starts the block's sounds; must not allocate, lock or wait.
  virtual void produce(AudioStreamBlock& block) = 0;
  // Audio side, after the producer asked for a discard: the stream now stands at `frame`; what
  // was queued from there on is gone and the next block starts there.
  virtual void discarded(std::int64_t frame) = 0;
  // Any thread: whether it has sounds to start or requests to handle. A stream with an inactive
  // producer and nothing sounding rests.
  virtual bool isActive() const = 0;
};

}  // namespace dev
