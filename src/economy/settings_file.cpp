/*
 * Fills a settings record from JSON text by matching each key to a field of the record's type.
 * Text that is not an object, or has the wrong format number, leaves the record untouched. After
 * that each key is read separately, and errors are logged and counted. A field whose key is absent
 * is not written, so the caller must pass a record that already holds its defaults.
 */
#include "economy/settings_file.h"

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
constexpr int kSettingsFormat = 1;

// Settings assets hold plain values: references to scene objects or assets have no meaning here.
class SettingsReadContext : public FieldReadContext {
 public:
  explicit SettingsReadContext(std::string file) : file_(std::move(file)) {}
  bool checking() const override { return false; }
  bool object(const std::string&, SceneObject**) override {
    error("settings cannot refer to scene objects");
    return false;
  }
  bool component(const std::string&, const TypeInfo&, Component**) override {
    error("settings cannot refer to components");
    return false;
  }
  bool asset(const std::string&, std::type_index, std::shared_ptr<Asset>*) override {
    error("settings cannot refer to assets");
    return false;
  }
  void error(const std::string& message) override {
    // Relies on the reading loop having set the current key, so that the log names the setting at
    // fault.
    logError(file_, ": ", where, ": ", message, "; the default is used");
    ++errors_;
  }
  int errors() const { return errors_; }

 private:
  std::string file_;
  int errors_ = 0;
};
}  // namespace

std::string settingsResourcePath(const std::string& name) { return "settings/" + name + ".json"; }

bool readSettingsText(const std::string& name, const std::string& text, const TypeInfo& type, void* record) {
  const std::string file = settingsResourcePath(name);
  // With exceptions switched off, malformed text yields a discarded value, which the next test
  // turns into a logged failure.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    logError(file, ": not a JSON object of settings; every setting keeps its default");
    return false;
  }
  // The tests run in this order so that the number is read only when present and an integer; 1.0
  // or "1" is refused.
  if (auto f = doc.find("format"); f == doc.end() || !f->is_number_integer() || f->get<int>() != kSettingsFormat) {
    logError(file, ": \"format\" must be ", kSettingsFormat, "; every setting keeps its default");
    return false;
  }
  // Removed because the loop below would report it as an unknown setting.
  doc.erase("format");
  SettingsReadContext ctx(file);
  // Field by field, so one bad value costs only that field.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    ctx.where = it.key();
    const FieldInfo* f = type.field(it.key());
    if (!f) {
      ctx.error("unknown setting");
      continue;
    }
    // A list or record that fails half-way must not keep half: the whole field goes back to
    // its default.
    if (!f->codec->read(f->address(record), it.value(), ctx)) f->applyDefault(record);
  }
  // False means at least one key had an error, yet the fields that were read correctly stay
  // applied.
  return ctx.errors() == 0;
}

bool loadSettingsAsset(const std::string& name, const TypeInfo& type, void* record) {
  auto text = Files::readResource(settingsResourcePath(name));
  if (!text) {
    logWarning("Settings asset \"", name, "\" not found (", settingsResourcePath(name), "); using the defaults");
    return false;
  }
  return readSettingsText(name, *text, type, record);
}

}  // namespace zelk
