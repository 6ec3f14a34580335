// Synthesises the bundle's sounds as 16-bit mono WAV files: the same bytes on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

class Sound {
 public:
  explicit Sound(double seconds) : mSamples(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0) {}
  std::size_t size() const { return mSamples.size(); }
  double& at(std::size_t i) { return mSamples[i]; }
  void add(std::size_t i, double v) {
    if (i < mSamples.size()) mSamples[i] += v;
  }
  const std::vector<double>& samples() const { return mSamples; }
  std::vector<double>& samples() { return mSamples; }

 private:
  std::vector<double> mSamples;
};

std::size_t index(double t) { return static_cast<std::size_t>(std::max(0.0, t) * kRate + 0.5); }

// A small linear congruential generator: white noise in [-1, 1], identical on every run.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : mState(seed) {}
  double next() {
    mState = mState * 1664525u + 1013904223u;
    return (mState >> 8) / double(1u << 23) - 1.0;
  }

 private:
  std::uint32_t mState;
};

// A band-pass biquad (constant peak gain), retunable per sample for sweeps.
class BandPass {
 public:
  void tune(double centre, double q) {
    const double w = kTwoPi * centre / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    mB0 = alpha / a0;
    mB2 = -alpha / a0;
    mA1 = -2 * std::cos(w) / a0;
    mA2 = (1 - alpha) / a0;
  }
  double process(double x) {
    const double y = mB0 * x + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    mX2 = mX1;
    mX1 = x;
    mY2 = mY1;
    mY1 = y;
    return y;
  }

 private:
  double mB0 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
  double mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};

enum class Wave { Sine, Square, Saw };

// Band-limited shapes from a few harmonics, so nothing aliases at high pitches.
double waveform(Wave wave, double phase, double freq) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(phase);
    case Wave::Square: {
      double v = 0;
      for (int n = 1; n <= 9 && n * freq < kRate / 2.5; n += 2) v += std::sin(n * phase) / n;
      return v * 4 / std::numbers::pi * 0.8;
    }
    case Wave::Saw: {
      double v = 0;
      for (int n = 1; n <= 8 && n * freq < kRate / 2.5; ++n) v += std::sin(n * phase) / n;
      return v * 0.6;
    }
  }
  return 0;
}

// A tone from t0 for `length` seconds, gliding from f0 to f1, with soft edges.
void addTone(Sound& s, double t0, double length, double f0, double f1, double amp,
             Wave wave = Wave::Sine, double edge = 0.004) {
  const std::size_t begin = index(t0), n = index(length);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    const double f = f0 + (f1 - f0) * t / length;
    double env = 1;
    if (t < edge) env = t / edge;
    if (length - t < edge) env = std::min(env, (length - t) / edge);
    s.add(begin + i, amp * env * waveform(wave, phase, f));
    phase += kTwoPi * f / kRate;
  }
}

// A struck resonance: a sine that starts at full strength and dies away exponentially.
void addMode(Sound& s, double t0, double freq, double amp, double decay) {
  const std::size_t begin = index(t0);
  const std::size_t n = std::min(s.size() - std::min(s.size(), begin), index(decay * 9));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    // A few samples of rise keep the strike from being a bare step.
    const double rise = std::min(1.0, t * kRate / 6.0);
    s.add(begin + i, amp * rise * std::exp(-t / decay) * std::sin(kTwoPi * freq * t));
  }
}

// A burst of band-passed noise with an exponential decay: the scrape or snap of a strike.
void addNoiseBurst(Sound& s, double t0, double decay, double centre, double q, double amp,
                   Noise& noise) {
  BandPass bp;
  bp.tune(centre, q);
  const std::size_t begin = index(t0);
  const std::size_t n = std::min(s.size() - std::min(s.size(), begin), index(decay * 8));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    s.add(begin + i, amp * std::exp(-t / decay) * bp.process(noise.next()) * 3.0);
  }
}

// Noise through a band-pass whose centre sweeps from c0 to c1, shaped by an envelope.
void addSweptNoise(Sound& s, double t0, double length, double c0, double c1, double q, double amp,
                   Noise& noise, const std::function<double(double)>& envelope) {
  BandPass bp;
  const std::size_t begin = index(t0), n = index(length);
  for (std::size_t i = 0; i < n; ++i) {
    const double u = double(i) / double(n);
    if (i % 32 == 0) bp.tune(c0 * std::pow(c1 / c0, u), q);
    s.add(begin + i, amp * envelope(u) * bp.process(noise.next()) * 3.0);
  }
}

// Scales to the given peak and fades the last samples so a loop or an end never clicks.
void finish(Sound& s, double peak, double fadeSeconds = 0.002) {
  double max = 0;
  for (double v : s.samples()) max = std::max(max, std::fabs(v));
  if (max <= 0) return;
  const double scale = peak / max;
  const std::size_t fade = std::min(s.size(), index(fadeSeconds));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double v = s.at(i) * scale;
    const std::size_t fromEnd = s.size() - 1 - i;
    if (fromEnd < fade) v *= double(fromEnd) / double(fade);
    s.at(i) = v;
  }
}

void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The canonical 44-byte header and 16-bit little-endian samples.
bool writeWav(const std::filesystem::path& file, const Sound& s) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (double v : s.samples()) {
    const double clamped = std::clamp(v, -1.0, 1.0);
    put16(out,
          static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
  }
  return static_cast<bool>(out);
}

// --- Interface effects --------------------------------------------------------------------

Sound tick() {
  Sound s(0.006);
  Noise noise(11);
  addMode(s, 0, 4200, 0.6, 0.0008);
  addMode(s, 0, 2100, 0.4, 0.0012);
  addNoiseBurst(s, 0, 0.0004, 6000, 1.5, 0.5, noise);
  finish(s, 0.7, 0.0015);
  return s;
}

// The general click: a small detent snapping into place.
Sound click() {
  Sound s(0.014);
  Noise noise(12);
  addNoiseBurst(s, 0, 0.0012, 3200, 2.0, 0.8, noise);
  addMode(s, 0, 1250, 0.5, 0.0025);
  addMode(s, 0.0004, 3400, 0.3, 0.0011);
  finish(s, 0.75, 0.002);
  return s;
}

Sound beep() {
  Sound s(0.09);
  addTone(s, 0, 0.09, 1760, 1760, 0.85, Wave::Sine, 0.005);
  addTone(s, 0, 0.09, 3520, 3520, 0.12, Wave::Sine, 0.005);
  finish(s, 0.7);
  return s;
}

Sound slide() {
  Sound s(0.27);
  Noise noise(13);
  addSweptNoise(s, 0, 0.25, 700, 3200, 1.8, 0.7, noise,
                [](double u) { return std::sin(std::numbers::pi * u); });
  addMode(s, 0.245, 2600, 0.25, 0.002);
  finish(s, 0.6, 0.01);
  return s;
}

// A latch: the bolt leaves with a light click and lands with a firmer one.
Sound lock() {
  Sound s(0.075);
  Noise noise(14);
  addNoiseBurst(s, 0, 0.001, 3000, 2.0, 0.5, noise);
  addMode(s, 0, 2500, 0.35, 0.0018);
  addMode(s, 0, 900, 0.25, 0.004);
  addNoiseBurst(s, 0.038, 0.0015, 2200, 1.5, 0.8, noise);
  addMode(s, 0.038, 1600, 0.5, 0.003);
  addMode(s, 0.038, 600, 0.45, 0.007);
  finish(s, 0.8, 0.004);
  return s;
}

// The menu's shutter: a ratchet of small clicks over a low mechanical rumble.
Sound shutterMove() {
  Sound s(0.45);
  Noise noise(15);
  addSweptNoise(s, 0, 0.45, 250, 180, 0.8, 0.25, noise,
                [](double u) { return std::sin(std::numbers::pi * u); });
  double t = 0.01;
  double step = 0.016;
  while (t < 0.42) {
    addMode(s, t, 2800, 0.35, 0.0012);
    addMode(s, t, 1100, 0.25, 0.002);
    t += step;
    step *= 1.04;  // the shutter slows as it closes
  }
  finish(s, 0.6, 0.01);
  return s;
}

// The menu sliding apart: a falling swoosh that ends with a soft thunk.
Sound menuSlided() {
  Sound s(0.34);
  Noise noise(16);
  addSweptNoise(s, 0, 0.28, 1800, 450, 1.5, 0.6, noise,
                [](double u) { return std::pow(std::sin(std::numbers::pi * u), 1.5); });
  addMode(s, 0.27, 180, 0.6, 0.02);
  addNoiseBurst(s, 0.27, 0.002, 900, 1.0, 0.3, noise);
  finish(s, 0.65, 0.01);
  return s;
}

// The menu's OK button: a firm press with a little body.
Sound okClicked() {
  Sound s(0.14);
  Noise noise(17);
  addNoiseBurst(s, 0, 0.0015, 2600, 1.5, 0.7, noise);
  addMode(s, 0, 2400, 0.35, 0.003);
  addMode(s, 0, 700, 0.6, 0.015);
  addMode(s, 0.001, 1400, 0.2, 0.008);
  finish(s, 0.75, 0.01);
  return s;
}

// The seismometer's pen scratching over paper; loops without a seam (whole wobble cycles).
Sound writing() {
  Sound s(1.0);
  Noise noise(18);
  BandPass bp;
  bp.tune(3800, 1.2);
  Noise grain(19);
  double grainLevel = 1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    if (i % 220 == 0) grainLevel = 0.6 + 0.4 * (grain.next() * 0.5 + 0.5);
    const double wobble = 0.75 + 0.25 * std::sin(kTwoPi * 3 * t);
    s.at(i) = bp.process(noise.next()) * wobble * grainLevel;
  }
  finish(s, 0.35, 0.0);
  return s;
}

// --- Alarms -------------------------------------------------------------------------------

// Beeps of one pitch: `count` beeps of `on` seconds with `off` between, then the rest silent.
Sound beeps(double length, int count, double on, double off, double freq, Wave wave,
            double start = 0) {
  Sound s(length);
  for (int i = 0; i < count; ++i) addTone(s, start + i * (on + off), on, freq, freq, 0.8, wave);
  finish(s, 0.75);
  return s;
}

Sound seismometerAlarm(int n) {
  switch (n) {
    case 1: {  // two-tone siren
      Sound s(1.6);
      for (int i = 0; i < 4; ++i)
        addTone(s, i * 0.4, 0.4, i % 2 ? 770 : 960, i % 2 ? 770 : 960, 0.8, Wave::Square, 0.01);
      finish(s, 0.75);
      return s;
    }
    case 2: {  // rising siren
      Sound s(1.6);
      addTone(s, 0, 0.8, 600, 1400, 0.8, Wave::Saw, 0.02);
      addTone(s, 0.8, 0.8, 600, 1400, 0.8, Wave::Saw, 0.02);
      finish(s, 0.75);
      return s;
    }
    case 3:
      return beeps(1.2, 4, 0.12, 0.08, 2400, Wave::Square);  // fast beeps
    case 4: {                                                // klaxon
      Sound s(1.5);
      addTone(s, 0, 0.5, 440, 440, 0.8, Wave::Saw, 0.02);
      addTone(s, 0.75, 0.5, 440, 440, 0.8, Wave::Saw, 0.02);
      finish(s, 0.75);
      return s;
    }
    case 5: {  // struck bell, three strokes
      Sound s(1.5);
      for (int i = 0; i < 3; ++i) {
        const double t = i * 0.5;
        addMode(s, t, 880, 0.6, 0.18);
        addMode(s, t, 880 * 2.76, 0.3, 0.09);
        addMode(s, t, 880 * 5.4, 0.15, 0.04);
      }
      finish(s, 0.75, 0.02);
      return s;
    }
    default: {  // pulsing tone
      Sound s(1.5);
      addTone(s, 0, 1.2, 1500, 1500, 0.8, Wave::Sine, 0.01);
      for (std::size_t i = 0; i < s.size(); ++i) {
        s.at(i) *= 0.55 + 0.45 * std::sin(kTwoPi * 8 * double(i) / kRate);
      }
      finish(s, 0.75, 0.01);
      return s;
    }
  }
}

Sound teslameterSound(int n) {
  switch (n) {
    case 1:
      return beeps(1.0, 1, 0.6, 0, 1000, Wave::Sine);
    case 2:
      return beeps(1.0, 2, 0.15, 0.1, 1500, Wave::Sine);
    case 3:
      return beeps(1.2, 3, 0.12, 0.08, 2000, Wave::Sine);
    case 4: {  // warble: alternating pips
      Sound s(1.2);
      for (int i = 0; i < 8; ++i)
        addTone(s, i * 0.12, 0.1, i % 2 ? 1800 : 1200, i % 2 ? 1800 : 1200, 0.8, Wave::Square);
      finish(s, 0.75);
      return s;
    }
    case 5: {  // falling sweeps
      Sound s(1.2);
      for (int i = 0; i < 3; ++i) addTone(s, i * 0.4, 0.3, 2000, 800, 0.8, Wave::Sine, 0.01);
      finish(s, 0.75);
      return s;
    }
    case 6: {  // sonar ping with an echo
      Sound s(1.5);
      addMode(s, 0, 1200, 0.8, 0.12);
      addMode(s, 0.45, 1200, 0.3, 0.12);
      finish(s, 0.75, 0.02);
      return s;
    }
    case 7:
      return beeps(1.0, 2, 0.3, 0.2, 220, Wave::Square);  // buzzer
    case 8: {                                             // rising chirps
      Sound s(1.0);
      for (int i = 0; i < 4; ++i) addTone(s, i * 0.18, 0.12, 900, 2400, 0.8, Wave::Sine);
      finish(s, 0.75);
      return s;
    }
    case 9: {  // three-note chime
      Sound s(1.5);
      const double notes[] = {1046.5, 1318.5, 1568.0};
      for (int i = 0; i < 3; ++i) {
        addMode(s, i * 0.2, notes[i], 0.6, 0.15);
        addMode(s, i * 0.2, notes[i] * 2, 0.2, 0.08);
      }
      finish(s, 0.75, 0.02);
      return s;
    }
    default:
      return beeps(1.0, 12, 0.04, 0.04, 3000, Wave::Square);  // rapid pulses
  }
}

// The timers' alarms: ten beep patterns of one to two seconds that repeat well.
Sound timerAlarm(int n) {
  switch (n) {
    case 1:
      return beeps(1.4, 4, 0.1, 0.1, 4000, Wave::Square);  // the digital watch
    case 2:
      return beeps(1.2, 2, 0.25, 0.15, 1000, Wave::Sine);
    case 3: {  // two-tone doorbell
      Sound s(1.6);
      addMode(s, 0, 659.3, 0.7, 0.25);
      addMode(s, 0.5, 523.3, 0.7, 0.3);
      finish(s, 0.75, 0.02);
      return s;
    }
    case 4:
      return beeps(1.5, 8, 0.06, 0.06, 3200, Wave::Square, 0);
    case 5: {  // rising three-note call
      Sound s(1.6);
      const double notes[] = {784.0, 988.0, 1175.0};
      for (int i = 0; i < 3; ++i)
        addTone(s, i * 0.25, 0.2, notes[i], notes[i], 0.8, Wave::Sine, 0.01);
      finish(s, 0.75);
      return s;
    }
    case 6: {  // old alarm-clock bell: a fast hammer on a bell
      Sound s(1.5);
      for (double t = 0; t < 1.0; t += 0.05) {
        addMode(s, t, 2100, 0.4, 0.03);
        addMode(s, t, 2100 * 2.4, 0.15, 0.015);
      }
      finish(s, 0.75, 0.02);
      return s;
    }
    case 7:
      return beeps(2.0, 3, 0.3, 0.2, 1600, Wave::Saw);
    case 8: {  // gentle marimba phrase
      Sound s(2.0);
      const double notes[] = {523.3, 659.3, 784.0, 1046.5};
      for (int i = 0; i < 4; ++i) {
        addMode(s, i * 0.22, notes[i], 0.6, 0.12);
        addMode(s, i * 0.22, notes[i] * 4, 0.1, 0.02);
      }
      finish(s, 0.75, 0.02);
      return s;
    }
    case 9: {  // pairs of high pips
      Sound s(1.5);
      for (int i = 0; i < 3; ++i) {
        addTone(s, i * 0.45, 0.07, 2800, 2800, 0.8, Wave::Sine);
        addTone(s, i * 0.45 + 0.12, 0.07, 2800, 2800, 0.8, Wave::Sine);
      }
      finish(s, 0.75);
      return s;
    }
    default: {  // sweeping siren
      Sound s(1.6);
      addTone(s, 0, 0.8, 700, 1600, 0.8, Wave::Sine, 0.01);
      addTone(s, 0.8, 0.8, 1600, 700, 0.8, Wave::Sine, 0.01);
      finish(s, 0.75);
      return s;
    }
  }
}

// --- Metronome beats ----------------------------------------------------------------------

// A wood block: a short knock whose resonance rings for a few tens of milliseconds.
Sound woodBlock(double pitch, double decay, std::uint32_t seed) {
  Sound s(0.12);
  Noise noise(seed);
  addNoiseBurst(s, 0, 0.0008, pitch * 2.2, 1.2, 0.6, noise);
  addMode(s, 0, pitch, 0.9, decay);
  addMode(s, 0, pitch * 2.71, 0.25, decay * 0.45);
  addMode(s, 0, pitch * 4.9, 0.08, decay * 0.25);
  finish(s, 0.85, 0.005);
  return s;
}

Sound claves() {
  Sound s(0.12);
  addMode(s, 0, 2500, 0.9, 0.022);
  addMode(s, 0, 2500 * 2.3, 0.1, 0.008);
  finish(s, 0.85, 0.005);
  return s;
}

Sound cowbell() {
  Sound s(0.3);
  addMode(s, 0, 562, 0.7, 0.06);
  addMode(s, 0, 845, 0.7, 0.05);
  addMode(s, 0, 1690, 0.2, 0.02);
  finish(s, 0.8, 0.01);
  return s;
}

Sound rimshot() {
  Sound s(0.15);
  Noise noise(31);
  addNoiseBurst(s, 0, 0.004, 2500, 0.8, 0.7, noise);
  addMode(s, 0, 1700, 0.5, 0.012);
  addMode(s, 0, 420, 0.5, 0.02);
  finish(s, 0.85, 0.005);
  return s;
}

Sound hiHat() {
  Sound s(0.1);
  Noise noise(32);
  addNoiseBurst(s, 0, 0.012, 9000, 0.9, 0.9, noise);
  finish(s, 0.7, 0.005);
  return s;
}

Sound metronomeClick() {
  Sound s(0.02);
  Noise noise(33);
  addNoiseBurst(s, 0, 0.001, 5000, 1.5, 0.6, noise);
  addMode(s, 0, 3000, 0.6, 0.002);
  finish(s, 0.85, 0.002);
  return s;
}

Sound metronomeBeep() {
  Sound s(0.05);
  addTone(s, 0, 0.05, 1000, 1000, 0.8, Wave::Sine, 0.003);
  finish(s, 0.8);
  return s;
}

struct Entry {
  std::string path;
  std::function<Sound()> make;
};

std::vector<Entry> catalogue() {
  std::vector<Entry> e = {
      {"soundfx/tick.wav", tick},
      {"soundfx/beep.wav", beep},
      {"soundfx/slide.wav", slide},
      {"soundfx/lock.wav", lock},
      {"soundfx/menu_shutter_move.wav", shutterMove},
      {"soundfx/menu_item_rotated.wav", click},
      {"soundfx/menu_slided.wav", menuSlided},
      {"soundfx/menu_ok_button_clicked.wav", okClicked},
      {"seismometer/writing.wav", writing},
  };
  for (int n = 1; n <= 6; ++n) {
    e.push_back({"seismometer/seismometer_alarm/alarm " + std::to_string(n) + ".wav",
                 [n] { return seismometerAlarm(n); }});
  }
  for (int n = 1; n <= 10; ++n) {
    e.push_back({"teslameter_alarm/Sound " + std::to_string(n) + ".wav",
                 [n] { return teslameterSound(n); }});
    e.push_back(
        {"timer_alarm/Timer alarm " + std::to_string(n) + ".wav", [n] { return timerAlarm(n); }});
  }
  // Wood blocks from high to low, each with its own ring.
  const double woodPitch[] = {2200, 1900, 1650, 1450, 1150, 1550, 950, 800};
  const double woodDecay[] = {0.012, 0.014, 0.016, 0.018, 0.02, 0.017, 0.024, 0.028};
  for (int n = 1; n <= 8; ++n) {
    const double pitch = woodPitch[n - 1], decay = woodDecay[n - 1];
    e.push_back({"metronome_beat/Wood " + std::to_string(n) + ".wav",
                 [=] { return woodBlock(pitch, decay, static_cast<std::uint32_t>(40 + n)); }});
  }
  e.push_back({"metronome_beat/Claves.wav", claves});
  e.push_back({"metronome_beat/Cowbell.wav", cowbell});
  e.push_back({"metronome_beat/Rimshot.wav", rimshot});
  e.push_back({"metronome_beat/Hi-hat.wav", hiHat});
  e.push_back({"metronome_beat/Click.wav", metronomeClick});
  e.push_back({"metronome_beat/Beep.wav", metronomeBeep});
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s BUNDLE_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path bundle(argv[1]);
  int failures = 0;
  for (const auto& entry : catalogue()) {
    if (!writeWav(bundle / entry.path, entry.make())) {
      std::fprintf(stderr, "sounds: cannot write %s\n", (bundle / entry.path).c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
