#pragma once
// Reads a style asset (a theme or the style database) from JSON text into its reflected record,
// checked like a scene: the whole text must be a JSON object with "format" 1 and the expected
// "type"; every field must be known and of the right type; every sprite, clip and mixer group it
// names must exist. Each problem is logged once, naming the file, the record and the field.
#include <string>

#include "platform/core/type_info.h"

namespace zelk {

class StyleAssetReader {
 public:
  explicit StyleAssetReader(std::string file) : file_(std::move(file)) {}
  // False (everything logged) when anything was wrong; `record` may then hold part of the text.
  bool read(const std::string& text, const std::string& type, const TypeInfo& recordType, void* record);

 private:
  std::string file_;
};

}  // namespace zelk
