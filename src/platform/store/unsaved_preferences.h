#pragma once
// A store that cannot save: the file is read-only, permission is denied, another process holds
// it, or there is no file at all. It keeps what it could read, takes every write for this run and
// says loudly, for each one, that it was not saved and why. The file is never touched.
#include <string>
#include <utility>

#include "platform/store/cached_preferences.h"

namespace zelk {

class UnsavedPreferences : public CachedPreferences {
 public:
  // `path` as the player knows it ("" for none); `reason`: why nothing is saved.
  UnsavedPreferences(std::string path, std::string reason) : path_(std::move(path)), reason_(std::move(reason)) {}
  // Takes a value read from the file, without writing anything.
  void keep(const std::string& key, Value value) { load(key, std::move(value)); }
  std::string problem() const override { return reason_; }
  bool allSaved() const override { return refused_ == 0; }

 protected:
  void persist(const std::string& key, const Value& value) override;

 private:
  std::string path_, reason_;
  long refused_ = 0;
};

}  // namespace zelk
