/*
 * Serves every read from an in-memory map and passes each change on to the persist hooks, which a
 * derived store overrides to save it. The three setters meet in one function, so the type check
 * and the write-through are the same for int, float and text.
 */
#include "platform/store/cached_preferences.h"

#include <algorithm>

#include "platform/core/log.h"

namespace zelk {

// The cases follow the order of the types in the Value variant and must change with it.
const char* valueTypeName(const Preferences::Value& v) {
  switch (v.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "text";
  }
}

namespace {
// A value stored with another type than the one asked for reads as absent.
template <class T>
const T* lookup(const std::unordered_map<std::string, Preferences::Value>& m, const std::string& key) {
  auto it = m.find(key);
  // get_if gives null for another type, so the getters return their default both for a missing key
  // and for a mistyped one.
  return it == m.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int CachedPreferences::getInt(const std::string& key, int defaultValue) const {
  const int* v = lookup<int>(values_, key);
  return v ? *v : defaultValue;
}
float CachedPreferences::getFloat(const std::string& key, float defaultValue) const {
  const float* v = lookup<float>(values_, key);
  return v ? *v : defaultValue;
}
std::string CachedPreferences::getString(const std::string& key, const std::string& defaultValue) const {
  const std::string* v = lookup<std::string>(values_, key);
  return v ? *v : defaultValue;
}

void CachedPreferences::setInt(const std::string& key, int value) { set(key, value); }
void CachedPreferences::setFloat(const std::string& key, float value) { set(key, value); }
void CachedPreferences::setString(const std::string& key, const std::string& value) { set(key, value); }

void CachedPreferences::set(const std::string& key, Value value) {
  // Inserts only when the key is absent; otherwise `it` points at the old value, which the type
  // check still needs.
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    // Each key keeps one type in the game; a change of type is a bug worth seeing, but the
    // latest write still wins.
    if (it->second.index() != value.index())
      logWarning("Preference \"", key, "\" changes type from ", valueTypeName(it->second), " to ",
                 valueTypeName(value));
    // After int 3 is overwritten with float 2.5, getInt gives its default and getFloat gives 2.5.
    it->second = value;
  }
  // Runs even when the value is unchanged.
  persist(key, it->second);
}

bool CachedPreferences::hasKey(const std::string& key) const { return values_.count(key) > 0; }

void CachedPreferences::removeKey(const std::string& key) {
  // Removing an absent key never reaches the store.
  if (values_.erase(key) > 0) persistRemoval(key);
}

std::vector<Preferences::Entry> CachedPreferences::list() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (auto& [k, v] : values_) out.push_back({k, v});
  // The hash map has no useful order, so the sort supplies the promised order by key.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

}  // namespace zelk
