/*
 * Builds an engine over a throwaway data folder and steps it frame by frame. Construction points
 * file access at that folder and seeds the random source before the preference store opens and the
 * modules install; destruction deletes the folder. Key and pointer input is only queued here, so
 * it needs a stepped frame after it to take effect.
 */
#include "test_game.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_manager.h"

namespace zelk::test {

namespace {
std::string makeTempDir() {
  // mkdtemp overwrites the X's in place, so it needs this writable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "zelk-test-XXXXXX").string();
  char* d = mkdtemp(tmpl.data());
  return d ? std::string(d) : std::string("/tmp");
}
}  // namespace

TestGame::TestGame(uint64_t seed, bool installModules) : dataDir_(makeTempDir()) {
  Log::setEcho(std::getenv("ZELK_TEST_LOG") != nullptr);
  Files::setDataDir(dataDir_);
  Random::seed(seed);
  static bool registered = false;
  if (!registered) registerGameTypes();
  registered = true;
  // The path is resolved through Files, so the data folder must be set by now.
  engine_.setService<Preferences>(Preferences::open(Files::dataPath("prefs.db")));
  if (installModules) engine_.installRegisteredModules();
  engine_.scenes().loadSceneList();
}

TestGame::~TestGame() {
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

bool TestGame::loadText(const std::string& json, std::string* errors) {
  auto r = loadSceneText(engine_, "test-scene.json", json, engine_.currentSceneId());
  if (errors) {
    errors->clear();
    for (auto& e : r.errors) *errors += e + "\n";
  }
  return r.ok();
}

bool TestGame::loadScene(const std::string& name) { return engine_.scenes().loadSceneNow(name); }

void TestGame::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.runFrame(dt);
}

// Adding 0.5 rounds to the nearest frame: 0.3 s gives 18, even if the division lands just under
// it.
void TestGame::stepSeconds(double seconds) { step(int(seconds / dt + 0.5)); }

void TestGame::tap(Key k) {
  press(k);
  step();
  release(k);
  step();
}

void TestGame::click(const std::string& path) {
  PointerEvent p;
  p.kind = PointerEvent::Kind::Press;
  p.targetPath = path;
  engine_.input().queuePointer(p);
  step();
  p.kind = PointerEvent::Kind::Release;
  engine_.input().queuePointer(p);
  step();
}

SceneObject* TestGame::findAny(const std::string& pathOrName) {
  const bool isName = pathOrName.find('/') == std::string::npos;
  SceneObject* atPath = nullptr;
  SceneObject* named = nullptr;
  engine_.visitObjects(true, [&](SceneObject& o) {
    // A name match doesn't end the visit, since an exact path match may still follow and wins.
    if (o.path() == pathOrName) atPath = &o;
    else if (isName && !named && o.name() == pathOrName) named = &o;
    return !atPath;
  });
  return atPath ? atPath : named;
}

}  // namespace zelk::test
