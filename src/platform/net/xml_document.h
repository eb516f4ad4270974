#pragma once
// A read-only XML document for the settings files the game downloads. Parsing never expands
// entities declared in the document (no DTD processing), so an "entity bomb" stays small text;
// a text above maxBytes or nested deeper than maxDepth is refused.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

class XmlNode {
 public:
  XmlNode() = default;
  bool valid() const { return node_ != nullptr; }
  std::string name() const;
  std::optional<std::string> attribute(const std::string& name) const;
  std::string text() const;  // the text of the element's first text child, "" when none
  std::vector<XmlNode> children() const;                          // child elements, in order
  std::vector<XmlNode> children(const std::string& name) const;   // child elements of that name
  XmlNode child(const std::string& name) const;                   // first of that name
  std::vector<XmlNode> descendants(const std::string& name) const;  // anywhere below, document order

 private:
  friend class XmlDocument;
  explicit XmlNode(const void* n) : node_(n) {}
  const void* node_ = nullptr;
};

class XmlDocument {
 public:
  static constexpr size_t kDefaultMaxBytes = 1 << 20;
  static constexpr int kDefaultMaxDepth = 32;

  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // False with `error` set when the text is not one well-formed document within the limits.
  bool parse(const std::string& text, std::string* error = nullptr, size_t maxBytes = kDefaultMaxBytes,
             int maxDepth = kDefaultMaxDepth);
  XmlNode root() const;  // the document element
  std::vector<XmlNode> descendants(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zelk
