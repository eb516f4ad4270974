/*
 * Turns the JSON text of a style asset into a record by walking the document's keys and letting
 * the codec of each matching field decode its value. The codecs report through a context that
 * refuses scene references, loads named assets and counts errors. That count decides whether the
 * read succeeded.
 */
#include "ui_style/style_asset_reader.h"

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
constexpr int kStyleFormat = 1;

class StyleReadContext : public FieldReadContext {
 public:
  explicit StyleReadContext(const std::string& file) : file_(file) {}
  bool checking() const override { return false; }
  bool object(const std::string&, SceneObject**) override {
    error("style assets cannot refer to scene objects");
    return false;
  }
  bool component(const std::string&, const TypeInfo&, Component**) override {
    error("style assets cannot refer to components");
    return false;
  }
  bool asset(const std::string& path, std::type_index type, std::shared_ptr<Asset>* out) override {
    std::string why;
    auto a = Assets::loadAny(type, path, &why);
    if (!a) {
      error("\"" + path + "\" does not exist" + (why.empty() ? "" : " (" + why + ")"));
      return false;
    }
    if (out) *out = std::move(a);
    return true;
  }
  void error(const std::string& message) override {
    logError(file_, ": ", where, ": ", message);
    ++errors_;
  }
  int errors() const { return errors_; }

 private:
  // A reference, not a copy: the string has to outlive the context, which holds because read()
  // keeps the context on its stack.
  const std::string& file_;
  int errors_ = 0;
};
}  // namespace

bool StyleAssetReader::read(const std::string& text, const std::string& type, const TypeInfo& recordType,
                            void* record) {
  // Parses without exceptions: bad text comes back as a discarded value, which the next test
  // catches.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    logError(file_, ": not a JSON object (empty or truncated file?)");
    return false;
  }
  auto t = doc.find("type");
  if (t == doc.end() || !t->is_string() || t->get<std::string>() != type) {
    logError(file_, ": \"type\" must be \"", type, "\"");
    return false;
  }
  auto f = doc.find("format");
  if (f == doc.end() || !f->is_number_integer() || f->get<int>() != kStyleFormat) {
    logError(file_, ": \"format\" must be ", kStyleFormat);
    return false;
  }
  // Both header keys are removed so that the loop below does not report them as unknown fields.
  doc.erase("type");
  doc.erase("format");
  StyleReadContext ctx(file_);
  // Runs before the loop so that values from the text overwrite the defaults.
  recordType.applyDefaults(record);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    ctx.where = it.key();
    const FieldInfo* field = recordType.field(it.key());
    if (!field) {
      ctx.error("unknown field");
      continue;
    }
    field->codec->read(field->address(record), it.value(), ctx);
  }
  return ctx.errors() == 0;
}

}  // namespace zelk
