/*
 * Implements the tool command that lists the themes, selects one by index, or applies the selected
 * theme to scene and template files. runStyleCommand sets up an engine, picks the verb and returns
 * its result: 0 for success, 1 for a failure and 2 for wrong usage. Each verb loads the database
 * first, and `apply` then makes the selected theme current before StyleAuthoring restyles the
 * files.
 */
#include "ui_style/style_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "ui_style/style_authoring.h"
#include "ui_style/zelk_ui_style_database.h"

namespace zelk {

namespace {

int usage() {
  std::fprintf(stderr, "usage: game style list | select N | apply [SCENE_FILE...]\n");
  return 2;
}

// Database and themes, loaded as the authoring tool loads them; false when a theme failed.
bool loadDatabase(ZELKUIStyleDatabase*& db) {
  // Set before errors are looked at, so a caller may use `db` even when this returns false, as
  // list() does.
  db = &ZELKUIStyleDatabase::Instance();
  db->RefreshDatabase();
  for (const std::string& e : db->loadErrors()) std::fprintf(stderr, "%s\n", e.c_str());
  return db->loadErrors().empty();
}

int list() {
  ZELKUIStyleDatabase* db = nullptr;
  const bool ok = loadDatabase(db);
  const auto themes = db->GetAllStyles();
  if (themes.empty()) std::printf("no themes\n");
  for (size_t i = 0; i < themes.size(); ++i) {
    std::printf("%s%zu %s\n", int(i) == db->selectedStyleIndex ? "* " : "  ", i, themes[i]->name.c_str());
    for (int kind = 0; kind < UIComponentType_Count; ++kind) {
      const auto names = themes[i]->recordNames(kind);
      std::string line;
      for (size_t n = 0; n < names.size(); ++n) line += (n ? ", " : "") + std::to_string(n) + " " + names[n];
      std::printf("    %-10s %s\n", uiComponentTypeName(kind), line.c_str());
    }
  }
  if (db->selectedStyleIndex < 0 || size_t(db->selectedStyleIndex) >= themes.size())
    std::printf("selected index %d names no theme: the empty theme is used\n", db->selectedStyleIndex);
  return ok ? 0 : 1;
}

int select(const std::string& arg) {
  char* end = nullptr;
  const long n = std::strtol(arg.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "2x" leaves `end` on the x and is
  // refused. Empty text needs its own test, because there `end` already points at the terminator.
  if (arg.empty() || *end) return usage();
  ZELKUIStyleDatabase* db = nullptr;
  loadDatabase(db);
  const auto themes = db->GetAllStyles();
  if (n < 0 || size_t(n) >= themes.size()) {
    std::fprintf(stderr, "no theme %ld: there %s %zu (game style list)\n", n, themes.size() == 1 ? "is" : "are",
                 themes.size());
    return 1;
  }
  const std::string path = Files::resourcePath(ZELKUIStyleDatabase::resourcePath());
  if (!Files::writeFileAtomic(path, ZELKUIStyleDatabase::text(int(n)))) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  // Follows the write, so a failed write leaves the selection in memory as it was.
  db->SetSelectedStyleIndex(int(n));
  std::printf("selected theme %ld %s\n", n, themes[size_t(n)]->name.c_str());
  return 0;
}

// Every scene and every template: dialogs and panels instanced from templates are styled in
// their own files.
std::vector<std::string> packagedScenes() {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  // With an error code, a folder that cannot be opened yields no entries instead of an exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Files::resourcePath("scenes"), ec))
    if (entry.path().extension() == ".json" && entry.path().filename() != "scene_list.json")
      files.push_back(entry.path().string());
  for (auto it = fs::recursive_directory_iterator(Files::resourcePath("templates"), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path().string());
  // Directory order is unspecified; sorting gives the same order of work and output for the same
  // files.
  std::sort(files.begin(), files.end());
  return files;
}

int apply(const std::vector<std::string>& given) {
  ZELKUIStyleDatabase* db = nullptr;
  if (!loadDatabase(db)) return 1;  // never restyle with a theme that did not load
  db->ApplySelectedZELKUIStyle();
  auto theme = ZELKUIStyle::Instance();
  std::printf("theme %s\n", theme->name.empty() ? "(empty)" : theme->name.c_str());
  // Holds a reference to the theme, so `theme` has to stay alive for the whole loop.
  StyleAuthoring pass(*theme);
  int changedFiles = 0, failed = 0;
  for (const std::string& file : given.empty() ? packagedScenes() : given) {
    auto text = Files::readFile(file);
    // An unreadable file becomes a null value and bad JSON a discarded one, so a single test
    // covers both and the run goes on with the next file.
    auto scene = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
    if (!text || scene.is_discarded() || !scene.is_object()) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), text ? "not a JSON scene" : "cannot read");
      ++failed;
      continue;
    }
    const auto changes = pass.applyUntilStable(scene);
    // Skips the write, so a file that already matches the theme keeps its exact text and
    // formatting.
    if (changes.empty()) continue;
    if (!Files::writeFileAtomic(file, scene.dump(1) + "\n")) {
      std::fprintf(stderr, "%s: cannot write\n", file.c_str());
      ++failed;
      continue;
    }
    ++changedFiles;
    std::vector<std::string> seen;
    for (const StyleChange& c : changes) {
      const std::string line = c.objectPath + ": " + c.what;
      // Two passes can report the same object with the same text, as when a new sound is created
      // and then set, so repeats are dropped.
      if (std::find(seen.begin(), seen.end(), line) != seen.end()) continue;
      seen.push_back(line);
      std::printf("%s: %s\n", file.c_str(), line.c_str());
    }
  }
  if (changedFiles == 0 && failed == 0) std::printf("no change\n");
  else std::printf("%d file(s) changed\n", changedFiles);
  return failed ? 1 : 0;
}

}  // namespace

int runStyleCommand(int argc, char** argv) {
  if (argc < 3) return usage();
  Log::setEcho(false);  // the command prints its own findings
  Engine e;             // asset loaders only; nothing runs
  e.installRegisteredModules();
  const std::string verb = argv[2];
  if (verb == "list" && argc == 3) return list();
  if (verb == "select" && argc == 4) return select(argv[3]);
  // With no files named the vector is empty, and apply() falls back to packagedScenes().
  if (verb == "apply") return apply(std::vector<std::string>(argv + 3, argv + argc));
  return usage();
}

}  // namespace zelk
