/*
 * Carries out the subcommands that work on files and settings instead of playing the game.
 * Validation sets up an engine, gathers the files to check and counts those with errors. The prefs
 * command parses its arguments, then either reads the store or settles the type of a value, writes
 * it and reads it back. Exit codes are 0 for success, 1 for a failed check or operation and 2 for
 * wrong usage. A small registry beside them maps names to further tool commands.
 */
#include "platform/app/commands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_manager.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
// Built on the first call, so commands can be registered during static initialisation of other
// files.
std::vector<std::pair<std::string, ToolCommand>>& toolCommands() {
  static std::vector<std::pair<std::string, ToolCommand>> list;
  return list;
}
}  // namespace

void registerToolCommand(const char* name, ToolCommand run) { toolCommands().emplace_back(name, run); }

// Compares the text of the names; when a name is registered twice, the earlier entry wins. The
// result is null for an unknown name, which callers must test before calling it.
ToolCommand findToolCommand(const char* name) {
  for (auto& [n, run] : toolCommands())
    if (n == name) return run;
  return nullptr;
}

int runValidate(int argc, char** argv) {
  registerTypesOnce();
  Engine e;  // assets and types only; nothing runs
  e.setService<Preferences>(Preferences::inMemory());  // checks of components may read settings
  e.installRegisteredModules();
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) files.push_back(argv[i]);
  if (files.empty()) {
    // Every scene and template file under the resources.
    namespace fs = std::filesystem;
    std::string root = Files::resourceDir();
    for (const char* dir : {"scenes", "templates"}) {
      std::error_code ec;
      // A missing folder sets ec and the loop body does not run, so the other folder is still
      // searched.
      for (auto it = fs::recursive_directory_iterator(root + "/" + dir, ec); !ec && it != fs::end(it); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json" && it->path().filename() != "scene_list.json")
          files.push_back(fs::relative(it->path(), root).string());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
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
    // With resources in /game/res, the path /game/res/scenes/a.json becomes scenes/a.json; the
    // prefix must match at position 0.
    if (rel.rfind(root, 0) == 0) rel = rel.substr(root.size());
    std::vector<std::string> errors;
    std::error_code ec;
    // A resource of that name wins over a file on disk; only a path that is no resource but exists
    // is read directly. A path found in neither place goes to validateFile.
    if (!Files::resourceExists(rel) && std::filesystem::exists(f, ec)) {
      auto text = std::filesystem::is_regular_file(f, ec) ? Files::readFile(f) : std::nullopt;
      if (text)
        errors = validateText(f, *text);
      else
        errors = {f + ": cannot be read" + (std::filesystem::is_directory(f, ec) ? " (it is a folder)" : "")};
    } else {
      errors = validateFile(rel);
    }
    for (auto& err : errors) std::fprintf(stderr, "%s\n", err.c_str());
    // Counts files, not errors: a file with three errors adds 1.
    bad += errors.empty() ? 0 : 1;
  }
  std::printf("%zu file(s) checked, %d with errors\n", files.size(), bad);
  return bad ? 1 : 0;
}

namespace {

// The %g format shows at most six significant digits, so a float may print with less detail than
// is stored: 1234567 prints as 1.23457e+06.
void printValue(const Preferences::Value& v) {
  if (auto* i = std::get_if<int>(&v))
    std::printf("%d\n", *i);
  else if (auto* f = std::get_if<float>(&v))
    std::printf("%g\n", double(*f));
  else
    std::printf("%s\n", std::get<std::string>(v).c_str());
}

// The value `prefs set KEY VALUE [TYPE]` means: without a type, a whole number is an int, another
// number a float, anything else a text; a number that fits neither, or a nan or inf, is refused
// rather than stored as something else. False with a message on stderr.
bool valueToSet(const std::string& val, std::string type, Preferences::Value& out) {
  std::string error;
  if (type.empty()) {
    int i = 0;
    float f = 0;
    NumberProblem asInt = parseNumber(val, i);
    NumberProblem asFloat = parseNumber(val, f);
    // The int test comes first because a whole number also reads as a float. 99999999999 is beyond
    // the int range, yet is settled as an int here, so that readNumber refuses it below instead of
    // a rounded float being stored.
    if (asInt == NumberProblem::None || asInt == NumberProblem::OutOfRange) {
      type = "int";  // out of range is reported below
    } else if (asFloat == NumberProblem::None || asFloat == NumberProblem::OutOfRange) {
      type = "float";
    } else if (asFloat == NumberProblem::NotFinite) {
      std::fprintf(stderr, "game prefs: \"%s\" is not a finite number; add the type text to store it as a text\n",
                   excerpt(val).c_str());
      return false;
    } else {
      type = "text";
    }
  }
  if (type == "int") {
    int v = 0;
    if (!readNumber(val, v, error, "value")) return std::fprintf(stderr, "game prefs: %s\n", error.c_str()), false;
    out = v;
  } else if (type == "float") {
    float v = 0;
    if (!readNumber(val, v, error, "value")) return std::fprintf(stderr, "game prefs: %s\n", error.c_str()), false;
    out = v;
  } else if (type == "text") {
    out = val;
  } else {
    std::fprintf(stderr, "game prefs: the type is int, float or text, not \"%s\"\n", excerpt(type).c_str());
    return false;
  }
  return true;
}

// Sets the value, closes the store (which waits, bounded, for a store another process holds)
// and reads the file back: the command succeeds only when the file holds the value.
int setPreference(const std::string& path, const std::string& key, const Preferences::Value& value) {
  std::string error;
  {
    // The inner block destroys the writing store before the file is opened again for the check
    // below.
    auto store = Preferences::openForWriting(path, error);
    if (!store) {
      std::fprintf(stderr, "game prefs: %s; nothing was set\n", error.c_str());
      return 1;
    }
    if (auto* i = std::get_if<int>(&value))
      store->setInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
      store->setFloat(key, *f);
    else
      store->setString(key, std::get<std::string>(value));
    store->finishSaving();
  }
  auto check = Preferences::openForReading(path, error);
  bool saved = false;
  // Equal values need the same type as well as the same content, so an int 1 read back as a float
  // 1 counts as not saved. If the file cannot be opened, saved stays false.
  if (check)
    for (auto& e : check->list())
      if (e.key == key) saved = e.value == value;
  if (!saved) {
    // The joined text is a temporary that lives until fprintf returns, so the c_str() pointer
    // stays valid.
    std::fprintf(stderr, "game prefs: \"%s\" was not saved%s\n", key.c_str(),
                 check ? "" : (" (" + error + ")").c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int runPrefs(int argc, char** argv) {
  auto usage = [] {
    std::fprintf(stderr, "usage: game prefs get KEY | set KEY VALUE [int|float|text] | list   [--data-dir DIR]\n");
    return 2;
  };
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) {
    // The folder option may stand anywhere; it and its value are taken out so that args holds just
    // the command and its operands.
    if (std::strcmp(argv[i], "--data-dir") == 0) {
      if (i + 1 >= argc || !*argv[i + 1]) {
        std::fprintf(stderr, "game prefs: --data-dir needs a folder\n");
        return usage();
      }
      Files::setDataDir(argv[++i]);
      continue;
    }
    args.push_back(argv[i]);
  }
  if (args.empty()) return usage();
  Log::setEcho(true);
  const std::string path = Files::dataPath("prefs.db");
  // Reading commands never write, move or repair the store, whatever state it is in.
  const bool reading = (args[0] == "list" && args.size() == 1) || (args[0] == "get" && args.size() == 2);
  if (reading) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      // Without a store, list prints nothing and succeeds, while get fails for its missing key.
      if (args[0] == "list") return 0;
      std::fprintf(stderr, "game prefs: no key \"%s\" (there is no store at \"%s\")\n", args[1].c_str(), path.c_str());
      return 1;
    }
    std::string error;
    auto store = Preferences::openForReading(path, error);
    if (!store) {
      std::fprintf(stderr, "game prefs: %s\n", error.c_str());
      return 1;
    }
    if (args[0] == "list") {
      for (auto& e : store->list()) {
        // The index follows the order of the alternatives in Preferences::Value, so this chain
        // must change along with that order.
        std::printf("%s\t%s\t", e.key.c_str(), e.value.index() == 0 ? "int" : e.value.index() == 1 ? "float" : "text");
        printValue(e.value);
      }
      return 0;
    }
    for (auto& e : store->list())
      if (e.key == args[1]) {
        printValue(e.value);
        return 0;
      }
    std::fprintf(stderr, "game prefs: no key \"%s\"\n", args[1].c_str());
    return 1;
  }
  if (args[0] == "set" && (args.size() == 3 || args.size() == 4)) {
    const std::string type = args.size() == 4 ? args[3] : "";
    if (!type.empty() && type != "int" && type != "float" && type != "text") {
      std::fprintf(stderr, "game prefs: the type is int, float or text, not \"%s\"\n", excerpt(type).c_str());
      return usage();
    }
    Preferences::Value value;
    if (!valueToSet(args[2], type, value)) return 1;
    return setPreference(path, args[1], value);
  }
  return usage();
}

}  // namespace zelk
