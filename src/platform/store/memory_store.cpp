// Temporary in-memory store until the SQLite store lands.
#include <map>
#include "platform/core/engine.h"
#include "platform/store/preferences.h"
namespace zelk {
namespace {
// Keeps preferences in an ordered map, so list() comes out sorted by key without a sort. Reads go
// through one template that returns the caller's default when the key is absent or holds another
// type; a set replaces both value and type, without a warning. open() ignores its path and, like
// inMemory(), makes a new empty store per call. prefs() dereferences the engine's Preferences
// service directly, so one must be registered first.
class MemoryStore : public Preferences {
 public:
  std::map<std::string, Value> m;
  template <class T> T get(const std::string& k, T d) const { auto it = m.find(k); if (it == m.end()) return d; if (auto* v = std::get_if<T>(&it->second)) return *v; return d; }
  int getInt(const std::string& k, int d) const override { return get<int>(k, d); }
  void setInt(const std::string& k, int v) override { m[k] = v; }
  float getFloat(const std::string& k, float d) const override { return get<float>(k, d); }
  void setFloat(const std::string& k, float v) override { m[k] = v; }
  std::string getString(const std::string& k, const std::string& d) const override { return get<std::string>(k, d); }
  void setString(const std::string& k, const std::string& v) override { m[k] = v; }
  bool hasKey(const std::string& k) const override { return m.count(k) > 0; }
  std::vector<Entry> list() const override { std::vector<Entry> v; for (auto& [k, x] : m) v.push_back({k, x}); return v; }
  std::string path() const override { return ""; }
};
}
std::shared_ptr<Preferences> Preferences::open(const std::string&) { return std::make_shared<MemoryStore>(); }
std::shared_ptr<Preferences> Preferences::inMemory() { return std::make_shared<MemoryStore>(); }
Preferences& prefs() { return *Engine::get().service<Preferences>(); }
}
