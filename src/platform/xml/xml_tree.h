#pragma once
// XML documents as a plain tree of elements, read and written through pugixml. Game code builds
// and inspects XmlElement values and never sees the library.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelk {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // character data directly inside the element, trimmed
  std::vector<XmlElement> children;

  // The first child element called `childName`, or null.
  const XmlElement* child(const std::string& childName) const;
  XmlElement& add(std::string childName, std::string childText = {});
};

// Parses a whole document; its root element, or none with `error` saying what is wrong and where
// (byte offset). Elements nested deeper than kMaxXmlDepth are refused.
inline constexpr int kMaxXmlDepth = 64;
std::optional<XmlElement> parseXml(const std::string& text, std::string* error = nullptr);

// The document as UTF-8 text with an XML declaration, indented.
std::string writeXml(const XmlElement& root);

}  // namespace zelk
