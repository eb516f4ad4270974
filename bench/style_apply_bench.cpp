// Style application: the authoring pass over every packaged scene file (read, parse, restyle with
// the theme that is not applied, format, write atomically), against a bare load and save of the
// same files (read, parse, format, write atomically).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "ratio_report.h"
#include "ui_style/style_authoring.h"
#include "ui_style/zelk_ui_style_database.h"

namespace zelk {
void registerGameTypes();  // generated: every library's component types and engine modules
}  // namespace zelk

namespace {

using ojson = nlohmann::ordered_json;

struct SceneFile {
  std::string text, out;
};

std::vector<SceneFile> packagedScenes() {
  namespace fs = std::filesystem;
  std::vector<SceneFile> files;
  const fs::path tmp = fs::temp_directory_path() / "zelk_style_bench";
  fs::create_directories(tmp);
  for (const auto& e : fs::directory_iterator(zelk::Files::resourcePath("scenes")))
    if (e.path().extension() == ".json" && e.path().filename() != "scene_list.json")
      files.push_back({*zelk::Files::readFile(e.path().string()), (tmp / e.path().filename()).string()});
  return files;
}

// The theme the packaged scenes were not styled with, so the pass has work to do.
std::shared_ptr<zelk::ZELKUIStyle> otherTheme() {
  zelk::ZELKUIStyleDatabase& db = zelk::ZELKUIStyleDatabase::Instance();
  db.RefreshDatabase();
  const auto themes = db.GetAllStyles();
  if (themes.size() < 2) return nullptr;
  return themes[size_t(db.GetSelectedStyleIndex() == 0 ? 1 : 0)];
}

void styleApply(benchmark::State& state) {
  zelk::Log::setEcho(false);
  zelk::registerGameTypes();
  zelk::Engine e;
  e.installRegisteredModules();
  auto theme = otherTheme();
  if (!theme) {
    state.SkipWithError("fewer than two themes");
    return;
  }
  auto files = packagedScenes();
  zelk::StyleAuthoring pass(*theme);
  size_t changes = 0;
  for (auto& f : files) {
    ojson doc = ojson::parse(f.text);
    changes += pass.applyUntilStable(doc).size();
  }
  if (changes == 0) {
    state.SkipWithError("the pass changed nothing");
    return;
  }
  for (auto _ : state) {
    for (auto& f : files) {
      ojson doc = ojson::parse(f.text);
      pass.applyUntilStable(doc);
      zelk::Files::writeFileAtomic(f.out, doc.dump(1) + "\n");
    }
  }
}

void bareLoadSave(benchmark::State& state) {
  auto files = packagedScenes();
  for (auto _ : state) {
    for (auto& f : files) {
      ojson doc = ojson::parse(f.text);
      zelk::Files::writeFileAtomic(f.out, doc.dump(1) + "\n");
    }
  }
}

}  // namespace

BENCHMARK(styleApply)->Name("style_apply_all_scenes")->Unit(benchmark::kMillisecond);
BENCHMARK(bareLoadSave)->Name("bare_load_save_all_scenes")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(argc, argv,
                                     {{Target::AtMost, "style_apply_all_scenes", "bare_load_save_all_scenes", 3}});
}
