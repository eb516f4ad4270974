#include "platform/app/commands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/app/app.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_manager.h"
#include "platform/store/preferences.h"

namespace zelk {

int runValidate(int argc, char** argv) {
  registerTypesOnce();
  Engine e;  // assets and types only; nothing runs
  e.installRegisteredModules();
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) files.push_back(argv[i]);
  if (files.empty()) {
    // Every scene and template file under the resources.
    namespace fs = std::filesystem;
    std::string root = Files::resourceDir();
    for (const char* dir : {"scenes", "templates"}) {
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(root + "/" + dir, ec); !ec && it != fs::end(it); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json" && it->path().filename() != "scene_list.json")
          files.push_back(fs::relative(it->path(), root).string());
    }
    std::sort(files.begin(), files.end());
    SceneManager& sm = e.scenes();
    if (!sm.loadSceneList()) {
      std::fprintf(stderr, "scenes/scene_list.json: missing or malformed\n");
      return 1;
    }
    for (auto& name : sm.sceneNames())
      if (!Files::resourceExists(sm.fileFor(name)))
        std::fprintf(stderr, "scenes/scene_list.json: scene \"%s\" names missing file \"%s\"\n", name.c_str(),
                     sm.fileFor(name).c_str());
  }
  int bad = 0;
  for (auto& f : files) {
    // A file given by filesystem path is read relative to the resources when it lies inside them.
    std::string rel = f;
    std::string root = Files::resourceDir() + "/";
    if (rel.rfind(root, 0) == 0) rel = rel.substr(root.size());
    std::vector<std::string> errors;
    if (!Files::resourceExists(rel) && std::filesystem::exists(f)) {
      auto text = Files::readFile(f);
      PreparedScene p;
      auto probe = nlohmann::json::parse(*text, nullptr, false);
      p.beginFromText(f, *text, probe.is_object() && probe.contains("template"));
      p.step();
      errors = p.errors();
    } else {
      errors = validateFile(rel);
    }
    for (auto& err : errors) std::fprintf(stderr, "%s\n", err.c_str());
    bad += errors.empty() ? 0 : 1;
  }
  std::printf("%zu file(s) checked, %d with errors\n", files.size(), bad);
  return bad ? 1 : 0;
}

int runPrefs(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      Files::setDataDir(argv[++i]);
      continue;
    }
    args.push_back(argv[i]);
  }
  auto usage = [] {
    std::fprintf(stderr, "usage: game prefs get KEY | set KEY VALUE [int|float|text] | list   [--data-dir DIR]\n");
    return 2;
  };
  if (args.empty()) return usage();
  Log::setEcho(true);
  auto store = Preferences::open(Files::dataPath("prefs.db"));
  auto print = [](const Preferences::Value& v) {
    if (auto* i = std::get_if<int>(&v)) std::printf("%d\n", *i);
    else if (auto* f = std::get_if<float>(&v)) std::printf("%g\n", double(*f));
    else std::printf("%s\n", std::get<std::string>(v).c_str());
  };
  if (args[0] == "list" && args.size() == 1) {
    for (auto& e : store->list()) {
      std::printf("%s\t%s\t", e.key.c_str(), e.value.index() == 0 ? "int" : e.value.index() == 1 ? "float" : "text");
      print(e.value);
    }
    return 0;
  }
  if (args[0] == "get" && args.size() == 2) {
    for (auto& e : store->list())
      if (e.key == args[1]) {
        print(e.value);
        return 0;
      }
    std::fprintf(stderr, "no key \"%s\"\n", args[1].c_str());
    return 1;
  }
  if (args[0] == "set" && (args.size() == 3 || args.size() == 4)) {
    const std::string& key = args[1];
    const std::string& val = args[2];
    std::string type = args.size() == 4 ? args[3] : "";
    char* end = nullptr;
    if (type.empty()) {  // guess: integer, then float, else text
      std::strtol(val.c_str(), &end, 10);
      if (!val.empty() && *end == 0) type = "int";
      else {
        std::strtod(val.c_str(), &end);
        type = !val.empty() && *end == 0 ? "float" : "text";
      }
    }
    if (type == "int") {
      long v = std::strtol(val.c_str(), &end, 10);
      if (val.empty() || *end) return usage();
      store->setInt(key, int(v));
    } else if (type == "float") {
      double v = std::strtod(val.c_str(), &end);
      if (val.empty() || *end) return usage();
      store->setFloat(key, float(v));
    } else if (type == "text") {
      store->setString(key, val);
    } else {
      return usage();
    }
    return 0;
  }
  return usage();
}

namespace {
std::map<std::string, GameCommand>& gameCommands() {
  static std::map<std::string, GameCommand> commands;
  return commands;
}
}  // namespace

void registerGameCommand(const char* name, GameCommand fn) { gameCommands()[name] = fn; }

bool isGameCommand(const char* name) {
  registerTypesOnce();
  return gameCommands().count(name) != 0;
}

int runGameCommand(int argc, char** argv) { return gameCommands().at(argv[1])(argc, argv); }

}  // namespace zelk
