// Advertising costs. (1) Reading the example settings document (parse, every record, the share
// ranges, the identifiers) against a bare pugixml parse of the same text. (2) A level frame that
// also answers an advert point (selection, skip and interval rules, the analytics event in the
// outbox; asked between interstitials, as most points are) against the same frame without it,
// the two kinds taken in turn in one level.
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_initializer.h"
#include "ads/advertisement_handler.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/store/preferences.h"
#include "platform/ui/draw_list.h"
#include "platform/xml/xml_flat_document.h"
#include "opening_panel.h"
#include "ratio_report.h"

namespace {

constexpr double kFrame = 1.0 / 60;  // seconds of a headless frame

std::string exampleSettings() {
  return zelk::Files::readFile(std::string(ZELK_SOURCE_DIR) + "/tools/ad_server/advertisement_settings/com.zelk.drive.xml")
      .value_or("");
}

std::unique_ptr<zelk::Engine> makeEngine() {
  // The analytics outbox of the bench goes to a folder of its own, never a player's.
  static const std::string dataDir = [] {
    char tmpl[] = "/tmp/zelk-ads-bench-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  zelk::Files::setDataDir(dataDir);
  static bool registered = false;
  if (!registered) zelk::registerGameTypes();
  registered = true;
  auto e = std::make_unique<zelk::Engine>();
  auto store = zelk::Preferences::inMemory();
  store->setInt("SelectedLevel", 10);
  e->setService<zelk::Preferences>(store);
  e->installRegisteredModules();
  e->setService<zelk::UiDrawList>(nullptr);
  e->scenes().loadSceneList();
  return e;
}

// The log is quiet in a release game's frame; the bench measures the work, not stderr.
struct QuietLog {
  QuietLog() { zelk::Log::setEcho(false); }
};

// The document as the reader sees it: every element's name, text, place and Name and Value.
std::string readerView(const zelk::XmlFlatDocument& d) {
  std::string out;
  for (uint32_t i = 0; i < d.size(); ++i) {
    const zelk::XmlFlatElement e = d.at(i);
    out.append(e.name()).append("|").append(e.text()).append("|");
    out += std::to_string(d.parentOf(i)) + "|" + std::to_string(d.subtreeEnd(i)) + "|";
    out.append(e.attribute("Name").value_or("-")).append("|").append(e.attribute("Value").value_or("-")).append("\n");
  }
  return out;
}

void readSettings(benchmark::State& state) {
  QuietLog quiet;
  auto e = makeEngine();
  const std::string text = exampleSettings();
  zelk::XmlFlatDocument direct, general;
  if (!direct.parse(text) || !general.parseWithLibrary(text) || readerView(direct) != readerView(general)) {
    state.SkipWithError("the example settings do not read as the XML library reads them");
    return;
  }
  auto& h = zelk::AdvertisementHandler::GetInstance();
  if (!h.LoadAdsSettingsFromText(text) || h.AdEvents.size() != 10 || zelk::AdInitializer::Icons.size() != 3 ||
      h.FailureStack.size() != 4 || zelk::ZELKSettings::getANALYTICS_API_ANDROID() != "example-analytics-key") {
    state.SkipWithError("the example settings were not read");
    return;
  }
  for (auto _ : state) {
    bool ok = h.LoadAdsSettingsFromText(text);
    benchmark::DoNotOptimize(ok);
  }
}

void bareParse(benchmark::State& state) {
  const std::string text = exampleSettings();
  for (auto _ : state) {
    pugi::xml_document d;
    bool ok = d.load_buffer(text.data(), text.size());
    benchmark::DoNotOptimize(ok);
  }
}

std::unique_ptr<zelk::Engine> level() {
  auto e = makeEngine();
  if (!e->scenes().loadSceneNow("StuntLevels")) return nullptr;
  e->runFrame(kFrame);
  // The level stands still under its objective panel: close it, so the frames are played ones.
  zelk::bench::pressOpeningPanelOk(*e, zelk::bench::kObjectivePanelOk, kFrame);
  if (e->time().timeScale() != 1) return nullptr;
  if (!zelk::AdvertisementHandler::GetInstance().LoadAdsSettingsFromText(exampleSettings())) return nullptr;
  // An interstitial was just shown: every point in the frame answers "please wait".
  zelk::AdInitializer::AD_SHOW_DELAY = 1e9f;
  zelk::AdInitializer::LastTime = 0;
  return e;
}

// Frames with and without the advert point, taken in turn in one level and timed apart, so a
// busy moment of the machine falls on both kinds alike. They alternate in blocks of six frames:
// six frames of 1/60 s hold five physics steps of 1/50 s whichever frame a block starts at, so
// both kinds step the world alike. The figures are the mean frame time of each kind over every
// run of this benchmark, in seconds.
void framesInTurn(benchmark::State& state) {
  // A failed set-up fails the two figures' target too, not only this benchmark.
  auto fail = [&](const char* why) {
    state.SkipWithError(why);
    zelk::bench::recordFailure("frameWithAdvertPoint", why);
  };
  QuietLog quiet;
  auto e = level();
  if (!e) return fail("the level scene or the example settings did not load, or the level is not running");
  {
    zelk::LogCapture lines;
    zelk::AdInitializer::ShowGamePausedAdd();
    if (!lines.contains("Cannot Show Ad This Time. Please Wait ") || !lines.contains("Event StatusQueued"))
      return fail("the advert point did not run its selection, interval rule and analytics event");
  }
  using Clock = std::chrono::steady_clock;
  static Clock::duration with{}, without{};
  static long long frames = 0;
  constexpr int kBlock = 6;
  if (std::abs(kBlock * kFrame / e->time().fixedDeltaTime() - 5) > 1e-3)
    return fail("the physics step is not 1/50 s: the blocks would step the world unevenly");
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBlock; ++i) e->runFrame(kFrame);
    const Clock::time_point middle = Clock::now();
    for (int i = 0; i < kBlock; ++i) {
      e->runFrame(kFrame);
      zelk::AdInitializer::ShowGamePausedAdd();
    }
    const Clock::time_point end = Clock::now();
    without += middle - start;
    with += end - middle;
    frames += kBlock;
  }
  const double perFrame = 1.0 / double(std::max(frames, 1LL));
  zelk::bench::recordFigure("frameWithAdvertPoint", std::chrono::duration<double>(with).count() * perFrame);
  zelk::bench::recordFigure("frameWithout", std::chrono::duration<double>(without).count() * perFrame);
}

}  // namespace

// The machine is shared and the ratios are small: each figure is the median of nine runs (the
// frames: the mean over them), taken in a random order among the other benchmarks' runs, so a
// busy moment of the machine falls on subject and baseline alike.
BENCHMARK(readSettings)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(bareParse)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(framesInTurn)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);  // 6 + 6 frames

int main(int argc, char** argv) {
  using zelk::bench::Target;
  // A command line's own flags come later and win.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = int(args.size());
  return zelk::bench::runWithTargets(count, args.data(),
                                     {{Target::AtMost, "readSettings", "bareParse", 2.0, 1, 0, "document"},
                                      {Target::AtMost, "frameWithAdvertPoint", "frameWithout", 1.1, 1, 0, "frame"}});
}
