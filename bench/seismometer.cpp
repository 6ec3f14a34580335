// The seismometer at 2× on an iPhone 6 class screen at 100 samples a second: one sample, with a
// full history and the CSV line appended, to the composed frame; and a one-hour recording from
// the graph's Export to the .eml in the outbox.
#include <benchmark/benchmark.h>

#include <string>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/UI/MailComposeViewController.h"
#include "SensorMeters/GraphView.h"
#include "SensorMeters/SeismometerSettings.h"
#include "SensorMeters/SeismometerView.h"

namespace {

struct SeismometerRun : HeadlessRun {
  SeismometerRun() {
    gGlobalInfo.set(kSettingSeismometerFrequency, core::Value(100.0f));
    gAppDelegate->precreateTool(static_cast<int>(kToolSeismometer));
    gAppDelegate->resume();
    step(1.0);
  }
  SeismometerView* seismo() {
    ui::ViewController* c = gAppDelegate->toolController(kToolSeismometer);
    return c ? dynamic_cast<SeismometerView*>(c->view().get()) : nullptr;
  }
};

void BM_SampleToFrame(benchmark::State& state) {
  SeismometerRun run;
  // A full history first (1500 samples at 100 Hz).
  run.host->session().fakes().motion->shake(0.6, 20);
  run.step(16.0);
  if (run.seismo()->graphView()->history().curPointer() < 1500) state.SkipWithError("history not full");
  run.window().composedImage();
  double composed = 0;
  for (auto _ : state) {
    run.step(0.01);
    if (run.window().compositor().needsFrame()) ++composed;
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  state.counters["framesPerSample"] = composed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SampleToFrame)->Unit(benchmark::kMillisecond);

// One hour at 100 Hz, about 16 MB of CSV: Export packs it, the sheet opens, Send writes the .eml.
void BM_HourRecordingToOutbox(benchmark::State& state) {
  SeismometerRun run;
  SeismometerView& s = *run.seismo();
  s.onStartStop();
  std::string csv = SeismometerSettings::kCsvHeader;
  for (int i = 0; i < 360000; ++i) {
    csv += SeismometerSettings::csvLine(1798761600 + i * 0.01, 0.001 * (i % 997) - 0.5, -0.013 * (i % 89), 0.7 - 0.0001 * (i % 7919), 7);
  }
  core::AtomicFile::write(s.exporter().files().csvPath(), csv, core::AtomicFile::Sync::None);
  state.counters["csvMB"] = static_cast<double>(csv.size()) / (1 << 20);
  for (auto _ : state) {
    s.sendDataViaEmail();
    auto* sheet = dynamic_cast<ui::MailComposeViewController*>(s.exporter().mail().composer());
    if (!sheet) {
      state.SkipWithError(s.exporter().failureAlert() ? "the archive failed"
                          : s.exporter().mail().configMailAccountAlert() ? "no mail account"
                                                                           : "no compose sheet");
      break;
    }
    sheet->send();
    run.step(1.0);
  }
}
BENCHMARK(BM_HourRecordingToOutbox)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
