#pragma once
// A read-only XML document as one array of its elements in document order, for readers that
// look at each element once. An element knows its name, its first text, its attributes, its
// parent and where its subtree ends, so walking the document or an element's children is index
// arithmetic in this header: no call into the parser, no copy of any text.
//
// parse() copies the text once into a buffer the document owns and reads it there in place;
// every name and value is a view into that buffer. Declared entities are never expanded: a
// document that declares a type at all is refused (that is how entity bombs arrive), and so are
// texts above maxBytes and nesting deeper than maxDepth (the document element is at depth 1, the
// text inside an element one deeper than the element).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class XmlFlatDocument;

// One element of an XmlFlatDocument: a handle of two words, valid while its document lives.
class XmlFlatElement {
 public:
  XmlFlatElement() = default;
  bool valid() const { return doc_ != nullptr; }
  uint32_t index() const { return index_; }  // position in document order; the document element is 0

  std::string_view name() const;
  // The first character data or CDATA section directly inside the element; "" when none.
  std::string_view text() const;
  // The value of the first attribute of that name; none when it has none.
  std::optional<std::string_view> attribute(std::string_view attributeName) const;
  // The first child element of that name; invalid when there is none.
  XmlFlatElement child(std::string_view childName) const;

  // The child elements, in order.
  class Children {
   public:
    class iterator {
     public:
      XmlFlatElement operator*() const { return XmlFlatElement(doc_, at_); }
      iterator& operator++();
      bool operator!=(const iterator& o) const { return at_ != o.at_; }

     private:
      friend class Children;
      iterator(const XmlFlatDocument* doc, uint32_t at) : doc_(doc), at_(at) {}
      const XmlFlatDocument* doc_;
      uint32_t at_;
    };
    iterator begin() const { return iterator(doc_, first_); }
    iterator end() const { return iterator(doc_, end_); }

   private:
    friend class XmlFlatElement;
    Children(const XmlFlatDocument* doc, uint32_t first, uint32_t end) : doc_(doc), first_(first), end_(end) {}
    const XmlFlatDocument* doc_;
    uint32_t first_, end_;
  };
  Children children() const;

 private:
  friend class XmlFlatDocument;
  XmlFlatElement(const XmlFlatDocument* doc, uint32_t index) : doc_(doc), index_(index) {}
  const XmlFlatDocument* doc_ = nullptr;
  uint32_t index_ = 0;
};

class XmlFlatDocument {
 public:
  static constexpr size_t kDefaultMaxBytes = 1 << 20;
  static constexpr int kDefaultMaxDepth = 32;
  static constexpr uint32_t kNoParent = UINT32_MAX;

  XmlFlatDocument();
  ~XmlFlatDocument();
  XmlFlatDocument(XmlFlatDocument&&) noexcept;
  XmlFlatDocument& operator=(XmlFlatDocument&&) noexcept;

  // False with `error` set (what is wrong, and where as a byte offset when the text is not well
  // formed) when the text is not one well-formed document within the limits; the document is
  // then empty.
  bool parse(std::string_view text, std::string* error = nullptr, size_t maxBytes = kDefaultMaxBytes,
             int maxDepth = kDefaultMaxDepth);
  // The same through the general XML library alone. parse() reads plain documents itself and
  // gives the library the rest; both read every document alike.
  bool parseWithLibrary(std::string_view text, std::string* error = nullptr, size_t maxBytes = kDefaultMaxBytes,
                        int maxDepth = kDefaultMaxDepth);

  // Building from a tree held elsewhere, element by element in document order: open() starts an
  // element inside the innermost open one (the first is the document element), attribute()
  // gives the element opened last an attribute (before any child of it is opened), close() ends
  // the innermost open element. The texts are not copied: they must outlive the document.
  void open(std::string_view elementName, std::string_view elementText);
  void attribute(std::string_view attributeName, std::string_view value);
  void close();

  bool empty() const { return elements_.empty(); }
  uint32_t size() const { return uint32_t(elements_.size()); }
  XmlFlatElement root() const { return empty() ? XmlFlatElement() : XmlFlatElement(this, 0); }
  // The element at a position of document order (below size()).
  XmlFlatElement at(uint32_t index) const { return XmlFlatElement(this, index); }
  uint32_t parentOf(uint32_t index) const { return elements_[index].parent; }
  // One past the last element inside the element at `index`: its subtree is [index + 1, end).
  uint32_t subtreeEnd(uint32_t index) const { return elements_[index].end; }

 private:
  friend class XmlFlatElement;
  struct Element {
    std::string_view name;
    std::string_view text;  // data() is null until a text is found
    uint32_t parent;
    uint32_t end;
    uint32_t firstAttribute;
    uint32_t attributeCount;
  };
  struct Attribute {
    std::string_view name;
    std::string_view value;
  };
  void clear();
  // Reads a plain document in place; false (the table then half built) at anything else.
  bool scanPlain(char* p, char* end, int maxDepth);
  std::vector<Element> elements_;
  std::vector<Attribute> attributes_;
  uint32_t open_ = kNoParent;  // innermost open element while building
  std::unique_ptr<char[]> buffer_;
};

inline std::string_view XmlFlatElement::name() const { return doc_->elements_[index_].name; }
inline std::string_view XmlFlatElement::text() const { return doc_->elements_[index_].text; }

inline std::optional<std::string_view> XmlFlatElement::attribute(std::string_view attributeName) const {
  const XmlFlatDocument::Element& e = doc_->elements_[index_];
  const XmlFlatDocument::Attribute* a = doc_->attributes_.data() + e.firstAttribute;
  for (const XmlFlatDocument::Attribute* end = a + e.attributeCount; a != end; ++a)
    if (a->name == attributeName) return a->value;
  return std::nullopt;
}

inline XmlFlatElement::Children XmlFlatElement::children() const {
  return Children(doc_, index_ + 1, doc_->elements_[index_].end);
}

inline XmlFlatElement::Children::iterator& XmlFlatElement::Children::iterator::operator++() {
  at_ = doc_->elements_[at_].end;
  return *this;
}

inline XmlFlatElement XmlFlatElement::child(std::string_view childName) const {
  for (XmlFlatElement c : children())
    if (c.name() == childName) return c;
  return {};
}

}  // namespace zelk
