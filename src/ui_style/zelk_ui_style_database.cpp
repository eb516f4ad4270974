/*
 * Finds the theme files in the resources, loads them and tracks which one is selected. Instance()
 * reads just the stored index; the themes arrive with RefreshDatabase(), which must run before a
 * selection can be resolved or looked up by name. The index is a position in the sorted list of
 * themes that loaded.
 */
#include "ui_style/zelk_ui_style_database.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "ui_style/style_asset_reader.h"

namespace zelk {

namespace {
// Owns the database, so ResetInstance() destroys it and references obtained from Instance() must
// not be kept across that call.
std::unique_ptr<ZELKUIStyleDatabase>& slot() {
  static std::unique_ptr<ZELKUIStyleDatabase> db;
  return db;
}

struct DatabaseRecord {
  int selectedStyleIndex = 0;
  static void bind(RecordBuilder<DatabaseRecord>& b) {
    b.field("selectedStyleIndex", &DatabaseRecord::selectedStyleIndex, 0);
  }
};

// Files of the resource tree that declare themselves theme assets, by resource path in order of
// their asset name (then path, so equal names keep one order).
std::vector<std::string> themeFiles() {
  namespace fs = std::filesystem;
  // 16u << 20 is 16,777,216 bytes (16 MiB).
  constexpr uintmax_t kMaxThemeBytes = 16u << 20;  // a theme is a few kilobytes; skip bigger files unread
  std::vector<std::pair<std::string, std::string>> found;  // name, resource path
  const fs::path root = Files::resourceDir();
  // The error-code overloads keep an unreadable folder or file from throwing. When file_size()
  // fails it returns the largest uintmax_t, which exceeds the limit, so that file is skipped as
  // well.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    if (it->file_size(ec) > kMaxThemeBytes) continue;
    const std::string rel = fs::relative(it->path(), root, ec).generic_string();
    auto text = Files::readResource(rel);
    // A cheap text test ahead of the full parse. The closing quote matters: it keeps
    // "ZELKUIStyleDatabase", the type of the database's own file, from matching.
    if (!text || text->find("\"ZELKUIStyle\"") == std::string::npos) continue;
    found.emplace_back(it->path().stem().string(), rel);
  }
  // Directory iteration has no specified order, so without the sort a stored index could point to
  // another theme on the next run.
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}
}  // namespace

std::string ZELKUIStyleDatabase::resourcePath() {
  // styleResourcesRelativePath is the resource root, so the path is the name alone.
  std::string path;
  path.reserve(64);
  return path.append(styleAssetName).append(styleExtension);
}

std::string ZELKUIStyleDatabase::text(int selectedIndex) {
  // The ordered variant writes keys in insertion order; plain nlohmann::json would sort them.
  nlohmann::ordered_json j;
  j["format"] = 1;
  j["type"] = "ZELKUIStyleDatabase";
  j["selectedStyleIndex"] = selectedIndex;
  return j.dump(2) + "\n";
}

ZELKUIStyleDatabase& ZELKUIStyleDatabase::Instance() {
  auto& db = slot();
  if (db) return *db;
  const std::string path = resourcePath();
  std::unique_ptr<ZELKUIStyleDatabase> loaded;
  if (auto t = Files::readResource(path)) {
    // Read into a temporary record, so a file that fails halfway leaves no partial values in the
    // database.
    DatabaseRecord r;
    if (StyleAssetReader(path).read(*t, "ZELKUIStyleDatabase", recordTypeOf<DatabaseRecord>(), &r)) {
      loaded = std::make_unique<ZELKUIStyleDatabase>();
      loaded->selectedStyleIndex = r.selectedStyleIndex;
    }
  }
  logInfo("Loading Style Asset ", styleAssetName);
  if (!loaded) {
    logInfo("Creating Arrays 2");
    db = std::make_unique<ZELKUIStyleDatabase>();
  } else {
    logInfo("Not Null ZELK UI Styling Database");
    db = std::move(loaded);
  }
  return *db;
}

void ZELKUIStyleDatabase::ResetInstance() { slot().reset(); }

// Rebuilds both lists in step: a theme that fails to load enters neither. With files A, B and C
// where B fails, C gets index 1.
void ZELKUIStyleDatabase::RefreshDatabase() {
  AllFileNamesOnlyInDirectory.emplace();
  allstyles.emplace();
  loadErrors_.clear();
  for (const std::string& file : themeFiles()) {
    auto text = Files::readResource(file);
    // Must exist before parse() runs to collect its messages, and is made anew per file so that
    // one theme's lines are not recorded again for the next.
    LogCapture capture;
    auto theme = text ? ZELKUIStyle::parse(file, *text) : nullptr;
    if (!theme) {
      for (const auto& l : capture.lines()) loadErrors_.push_back(l.text);
      continue;
    }
    allstyles->push_back(theme);
    AllFileNamesOnlyInDirectory->push_back(theme->name);
  }
}

std::shared_ptr<ZELKUIStyle> ZELKUIStyleDatabase::GetSelectedStyle() const {
  // The negative test comes before the cast, which would turn -1 into a huge size_t. With two
  // themes, 0 and 1 are accepted.
  if (!allstyles || selectedStyleIndex < 0 || size_t(selectedStyleIndex) >= allstyles->size()) return nullptr;
  return (*allstyles)[size_t(selectedStyleIndex)];
}

// When nothing valid is selected this passes null, which clears the current theme.
void ZELKUIStyleDatabase::ApplySelectedZELKUIStyle() const { ZELKUIStyle::SetInstance(GetSelectedStyle()); }

// The first match wins among equal names. An unknown name leaves the selection as it was.
void ZELKUIStyleDatabase::SetSelectedStyleIndexWithStyleName(const std::string& n) {
  if (!allstyles) return;
  for (size_t i = 0; i < allstyles->size(); ++i)
    if ((*allstyles)[i]->name == n) {
      selectedStyleIndex = int(i);
      return;
    }
}

std::string ZELKUIStyleDatabase::GetStylesDirectoryFullPath() { return Files::dataPath(styleAbsolutePath); }

}  // namespace zelk
