#pragma once
// The in-memory half of every preference store: the map that all reads are served from. A
// persistent store derives from it and writes each change through in `persist`.
#include <string>
#include <unordered_map>

#include "platform/store/preferences.h"

namespace zelk {

class CachedPreferences : public Preferences {
 public:
  int getInt(const std::string& key, int defaultValue) const override;
  void setInt(const std::string& key, int value) override;
  float getFloat(const std::string& key, float defaultValue) const override;
  void setFloat(const std::string& key, float value) override;
  std::string getString(const std::string& key, const std::string& defaultValue) const override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  void removeKey(const std::string& key) override;
  std::vector<Entry> list() const override;
  std::string path() const override { return ""; }

 protected:
  // Called after the cache took the new value; a store that keeps nothing on disk does nothing.
  virtual void persist(const std::string& key, const Value& value) {}
  virtual void persistRemoval(const std::string& key) {}
  // Fills the cache from storage without writing anything back.
  void load(const std::string& key, Value value) { values_[key] = std::move(value); }
  // The value held for `key`, or null.
  const Value* cached(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

 private:
  void set(const std::string& key, Value value);
  std::unordered_map<std::string, Value> values_;
};

const char* valueTypeName(const Preferences::Value& v);

}  // namespace zelk
