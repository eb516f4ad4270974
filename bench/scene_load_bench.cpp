// Loading a generated scene of 10,000 objects with 3 components each, from file text to the end
// of its first frame, against the bare JSON parse of the same text. The loader frees the parsed
// text on a worker thread after instancing (outside the load's time); the bare parse frees its
// tree within its time.
#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/background_release.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_file.h"
#include "ratio_report.h"

namespace {

constexpr int kObjects = 10000;

class Mover : public zelk::Component {
  ZELK_COMPONENT(Mover)
 public:
  float speed = 0;
  zelk::Vec3 direction;
  int laps = 0;
  void update() override { laps += 0; }
  static void bind(zelk::TypeBuilder<Mover>& b) {
    b.field("speed", &Mover::speed, 1.0f).field("direction", &Mover::direction, zelk::Vec3{0, 0, 1}).field("laps", &Mover::laps, 0);
  }
};

class Label : public zelk::Component {
  ZELK_COMPONENT(Label)
 public:
  std::string text;
  bool visible = true;
  static void bind(zelk::TypeBuilder<Label>& b) {
    b.field("text", &Label::text, std::string()).field("visible", &Label::visible, true);
  }
};

class Follower : public zelk::Component {
  ZELK_COMPONENT(Follower)
 public:
  zelk::ObjectRef target;
  float distance = 0;
  void start() override { distance += 0; }
  static void bind(zelk::TypeBuilder<Follower>& b) {
    b.field("target", &Follower::target).field("distance", &Follower::distance, 5.0f);
  }
};

std::string sceneText() {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < kObjects; ++i) {
    std::string name = "Object" + std::to_string(i);
    objects.push_back({{"name", name},
                       {"position", {i % 100, 0, i / 100}},
                       {"rotation", {0, i % 360, 0}},
                       {"components",
                        {{{"type", "Mover"}, {"speed", 2.5 + i % 7}, {"direction", {1, 0, 0}}},
                         {{"type", "Label"}, {"text", "Label " + std::to_string(i)}},
                         {{"type", "Follower"}, {"target", "Object" + std::to_string((i + 1) % kObjects)},
                          {"distance", 3}}}}});
  }
  return nlohmann::json{{"format", zelk::kSceneFormatVersion}, {"objects", objects}}.dump(1);
}

const std::string& text() {
  static const std::string t = sceneText();
  return t;
}

void loadScene(benchmark::State& state) {
  zelk::Log::setEcho(false);
  zelk::registerTypes<Mover, Label, Follower>();
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<zelk::Engine>();
    state.ResumeTiming();
    auto r = zelk::loadSceneText(*e, "generated.json", text(), e->currentSceneId());
    e->runFrame(1.0 / 60);
    state.PauseTiming();
    if (!r.ok() || r.roots.size() != size_t(kObjects) || e->objectCount() != size_t(kObjects) ||
        e->findObjectsOfType<Follower>().size() != size_t(kObjects))
      state.SkipWithError("the scene did not load every object and component");
    e.reset();  // tearing the world down is not part of loading it
    zelk::BackgroundRelease::waitIdle();  // nor is the last load's freeing, which must not overlap the next
    state.ResumeTiming();
  }
}

void parseOnly(benchmark::State& state) {
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text());
    benchmark::DoNotOptimize(doc);
  }
}

}  // namespace

BENCHMARK(loadScene)->Name("scene_load_first_frame")->Unit(benchmark::kMillisecond);
BENCHMARK(parseOnly)->Name("json_parse")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  using zelk::bench::Target;
  std::printf("units: ms per load of the whole generated scene\n");
  return zelk::bench::runWithTargets(argc, argv, {{Target::AtMost, "scene_load_first_frame", "json_parse", 2}});
}
