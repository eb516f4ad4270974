// Advertising costs. (1) Reading the example settings document (parse, every record, the share
// ranges, the identifiers) against a bare pugixml parse of the same text. (2) A level frame that
// also answers an advert point (selection, skip and interval rules, the analytics event in the
// outbox; asked between interstitials, as most points are) against the same frame without it.
#include <pugixml.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "ads/ad_initializer.h"
#include "ads/advertisement_handler.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/net/xml_document.h"
#include "platform/store/preferences.h"
#include "platform/ui/draw_list.h"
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

void readSettings(benchmark::State& state) {
  QuietLog quiet;
  auto e = makeEngine();
  const std::string text = exampleSettings();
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
  zelk::XmlDocument d;
  d.parse(exampleSettings());
  zelk::AdvertisementHandler::GetInstance().LoadAdsSettingsFromXMLDocument(d);
  // An interstitial was just shown: every point in the frame answers "please wait".
  zelk::AdInitializer::AD_SHOW_DELAY = 1e9f;
  zelk::AdInitializer::LastTime = 0;
  return e;
}

void frameWithAdvertPoint(benchmark::State& state) {
  QuietLog quiet;
  auto e = level();
  if (!e) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  {
    zelk::LogCapture lines;
    zelk::AdInitializer::ShowGamePausedAdd();
    if (!lines.contains("Cannot Show Ad This Time. Please Wait ")) {
      state.SkipWithError("the advert point did not run its selection and interval rule");
      return;
    }
  }
  for (auto _ : state) {
    e->runFrame(kFrame);
    zelk::AdInitializer::ShowGamePausedAdd();
  }
}

void frameWithout(benchmark::State& state) {
  QuietLog quiet;
  auto e = level();
  if (!e) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  for (auto _ : state) e->runFrame(kFrame);
}

}  // namespace

BENCHMARK(readSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameWithAdvertPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameWithout)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(argc, argv, {{Target::AtMost, "readSettings", "bareParse", 2.0},
                                                  {Target::AtMost, "frameWithAdvertPoint", "frameWithout", 1.1}});
}
