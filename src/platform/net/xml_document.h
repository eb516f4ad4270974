#pragma once
// A read-only XML document for the settings files the game downloads. Parsing never expands
// entities declared in the document (no DTD processing), so an "entity bomb" stays small text;
// a text above maxBytes or nested deeper than maxDepth is refused.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class XmlNode;

// The child elements of a node (all, or those of one name), walked in place without a copy.
class XmlChildren {
 public:
  class iterator {
   public:
    iterator(const void* n, const char* name) : node_(n), name_(name) {}
    XmlNode operator*() const;
    iterator& operator++();
    bool operator!=(const iterator& o) const { return node_ != o.node_; }

   private:
    const void* node_;
    const char* name_;  // null: every element
  };
  iterator begin() const;
  iterator end() const { return iterator(nullptr, name_); }

 private:
  friend class XmlNode;
  XmlChildren(const void* parent, const char* name) : parent_(parent), name_(name) {}
  const void* parent_;
  const char* name_;
};

class XmlNode {
 public:
  XmlNode() = default;
  bool valid() const { return node_ != nullptr; }
  std::string name() const;
  std::string_view nameView() const;  // the same without a copy, valid while the document lives
  std::optional<std::string> attribute(const char* name) const;
  std::string text() const;  // the text of the element's first text child, "" when none
  // The same without a copy, valid while the document lives.
  std::optional<std::string_view> attributeView(const char* name) const;
  std::string_view textView() const;
  XmlChildren children() const;                  // child elements, in order
  XmlChildren children(const char* name) const;  // child elements of that name (the text must outlive the walk)
  XmlNode child(const std::string& name) const;                   // first of that name
  std::vector<XmlNode> descendants(const std::string& name) const;  // anywhere below, document order

 private:
  friend class XmlDocument;
  friend class XmlChildren;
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
