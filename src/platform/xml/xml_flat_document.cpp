#include "platform/xml/xml_flat_document.h"

#include <pugixml.hpp>

#include <cstring>

namespace zelk {

XmlFlatDocument::XmlFlatDocument() = default;
XmlFlatDocument::~XmlFlatDocument() = default;
XmlFlatDocument::XmlFlatDocument(XmlFlatDocument&&) noexcept = default;
XmlFlatDocument& XmlFlatDocument::operator=(XmlFlatDocument&&) noexcept = default;

void XmlFlatDocument::clear() {
  elements_.clear();
  attributes_.clear();
  open_ = kNoParent;
  buffer_.reset();
}

void XmlFlatDocument::open(std::string_view elementName, std::string_view elementText) {
  elements_.push_back({elementName, elementText, open_, 0, uint32_t(attributes_.size()), 0});
  open_ = uint32_t(elements_.size() - 1);
}

void XmlFlatDocument::attribute(std::string_view attributeName, std::string_view value) {
  attributes_.push_back({attributeName, value});
  ++elements_.back().attributeCount;
}

void XmlFlatDocument::close() {
  elements_[open_].end = uint32_t(elements_.size());
  open_ = elements_[open_].parent;
}

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The ASCII name characters; every one of them is a name character for the library too.
struct NameChars {
  bool start[256] = {};
  bool inside[256] = {};
  constexpr NameChars() {
    for (int c = 0; c < 256; ++c) {
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      start[c] = letter || c == '_' || c == ':';
      inside[c] = start[c] || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
  }
};
constexpr NameChars kNameChars;

// The bytes that end or interrupt the plain run of an attribute value: both quotes, a reference,
// a '<' and every control character (white space in a value is converted by the library, and
// the NUL after the text ends the value).
struct ValueStops {
  bool stop[256] = {};
  constexpr ValueStops() {
    for (int c = 0; c < 0x20; ++c) stop[c] = true;
    stop[int('"')] = stop[int('\'')] = stop[int('&')] = stop[int('<')] = true;
  }
};
constexpr ValueStops kValueStops;
bool nameStart(char c) { return kNameChars.start[static_cast<unsigned char>(c)]; }
bool nameChar(char c) { return kNameChars.inside[static_cast<unsigned char>(c)]; }

// Decodes the references of [p, end) in place, each one of the five predefined ones ("&lt;"
// ...); the end of the decoded text, or null at any other reference.
char* decodeReferences(char* p, char* end) {
  struct Reference {
    std::string_view text;
    char c;
  };
  static constexpr Reference kReferences[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
  char* out = p;
  while (p < end) {
    if (*p != '&') {
      *out++ = *p++;
      continue;
    }
    const Reference* found = nullptr;
    for (const Reference& r : kReferences)
      if (size_t(end - p) >= r.text.size() && std::memcmp(p, r.text.data(), r.text.size()) == 0) found = &r;
    if (!found) return nullptr;
    *out++ = found->c;
    p += found->text.size();
  }
  return out;
}
}  // namespace

// `end` points at a NUL (the buffer has one more byte than the text, and the text has none), so
// the loops below stop at it without counting.
bool XmlFlatDocument::scanPlain(char* p, char* const end, int maxDepth) {
  // An XML declaration, only at the very start: skipped, as the library does.
  if (end - p >= 6 && std::memcmp(p, "<?xml", 5) == 0 && isSpace(p[5])) {
    p += 6;
    while (*p && !(p[0] == '?' && p[1] == '>')) ++p;
    if (!*p) return false;
    p += 2;
  }
  while (isSpace(*p)) ++p;
  int depth = 0;
  for (;;) {
    // At a '<' inside the document (or the document element's).
    if (*p != '<') return false;
    ++p;
    if (*p == '/') {
      if (depth == 0) return false;
      const std::string_view name = elements_[open_].name;
      ++p;
      if (size_t(end - p) <= name.size() || std::memcmp(p, name.data(), name.size()) != 0 || p[name.size()] != '>')
        return false;
      p += name.size() + 1;
      close();
      if (--depth == 0) break;
    } else {
      if (!nameStart(*p)) return false;  // comments, sections, instructions, declarations
      char* name = p;
      while (nameChar(*p)) ++p;
      if (++depth > maxDepth) return false;
      elements_.push_back({std::string_view(name, size_t(p - name)), {}, open_, 0, uint32_t(attributes_.size()), 0});
      open_ = uint32_t(elements_.size() - 1);
      bool closed = false;
      for (;;) {
        const char* before = p;
        while (isSpace(*p)) ++p;
        if (*p == '>') {
          ++p;
          break;
        }
        if (*p == '/') {
          if (p[1] != '>') return false;
          p += 2;
          closed = true;
          break;
        }
        if (p == before || !nameStart(*p)) return false;
        char* attributeName = p;
        while (nameChar(*p)) ++p;
        const std::string_view n(attributeName, size_t(p - attributeName));
        if (*p != '=' || (p[1] != '"' && p[1] != '\'')) return false;
        const char quote = p[1];
        char* value = p + 2;
        p = value;
        bool references = false;
        for (;; ++p) {
          while (!kValueStops.stop[static_cast<unsigned char>(*p)]) ++p;
          if (*p == quote) break;
          if (*p != '&' && *p != '"' && *p != '\'') return false;  // also the end
          references |= *p == '&';
        }
        char* valueEnd = references ? decodeReferences(value, p) : p;
        if (!valueEnd) return false;
        ++p;
        attributes_.push_back({n, std::string_view(value, size_t(valueEnd - value))});
        ++elements_.back().attributeCount;
      }
      if (closed) {
        close();
        if (--depth == 0) break;
      }
    }
    // Character data up to the next tag; white space alone is no text.
    char* text = p;
    while (isSpace(*p)) ++p;
    if (*p == '<') continue;
    p = static_cast<char*>(std::memchr(p, '<', size_t(end - p)));
    if (!p) return false;
    const size_t length = size_t(p - text);
    // Line ends are converted by the library; left to it.
    if (std::memchr(text, '\r', length)) return false;
    char* textEnd = std::memchr(text, '&', length) ? decodeReferences(text, p) : p;
    if (!textEnd || depth + 1 > maxDepth) return false;
    Element& e = elements_[open_];
    if (!e.text.data()) e.text = std::string_view(text, size_t(textEnd - text));
  }
  while (isSpace(*p)) ++p;
  return p == end;
}

bool XmlFlatDocument::parse(std::string_view text, std::string* error, size_t maxBytes, int maxDepth) {
  clear();
  if (text.size() > maxBytes) {
    if (error) *error = "document larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  buffer_.reset(new char[text.size() + 1]);
  std::memcpy(buffer_.get(), text.data(), text.size());
  elements_.reserve(text.size() / 32 + 8);
  attributes_.reserve(text.size() / 64 + 8);
  // Most documents are plain: elements, attributes, text and the predefined references. Those
  // are read here at once; anything else, and anything wrong, goes to the library, which also
  // says what is wrong.
  buffer_[text.size()] = 0;
  if (std::memchr(buffer_.get(), 0, text.size()) == nullptr && scanPlain(buffer_.get(), buffer_.get() + text.size(), maxDepth))
    return true;
  return parseWithLibrary(text, error, maxBytes, maxDepth);
}

bool XmlFlatDocument::parseWithLibrary(std::string_view text, std::string* error, size_t maxBytes, int maxDepth) {
  clear();
  auto fail = [&](std::string why) {
    clear();
    if (error) *error = std::move(why);
    return false;
  };
  if (text.size() > maxBytes) return fail("document larger than " + std::to_string(maxBytes) + " bytes");
  buffer_.reset(new char[text.size() + 1]);
  std::memcpy(buffer_.get(), text.data(), text.size());
  // The library's default conversions (entities, line ends, attribute white space, CDATA) so
  // the values are the ones any other reader of the text sees; a type declaration is kept only
  // to be refused below. The text that begins an element is stored in the element itself
  // rather than in a node of its own: it is read as the element's text all the same, and the
  // parse allocates half the nodes.
  const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata;
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer_inplace(buffer_.get(), text.size(), options, pugi::encoding_utf8);
  if (!r) return fail(std::string(r.description()) + " at offset " + std::to_string(r.offset));
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_doctype) return fail("document type declarations are not accepted");
  pugi::xml_node node = doc.document_element();
  if (!node) return fail("no document element");

  // Depth-first in document order without recursion, so a hostile nesting cannot exhaust the
  // stack. Every name and value points into buffer_, which outlives `doc`.
  const auto tooDeep = [&] { return fail("nested deeper than " + std::to_string(maxDepth)); };
  elements_.reserve(text.size() / 32 + 8);
  attributes_.reserve(text.size() / 64 + 8);
  int depth = 1;
  auto enter = [&](pugi::xml_node n) {
    const char* embedded = n.value();
    open(n.name(), *embedded ? std::string_view(embedded) : std::string_view());
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) attribute(a.name(), a.value());
  };
  enter(node);
  if (!elements_.back().text.empty() && depth + 1 > maxDepth) return tooDeep();
  pugi::xml_node child = node.first_child();
  for (;;) {
    if (child) {
      const pugi::xml_node_type type = child.type();
      if (type == pugi::node_element) {
        if (++depth > maxDepth) return tooDeep();
        enter(child);
        if (!elements_.back().text.empty() && depth + 1 > maxDepth) return tooDeep();
        node = child;
        child = node.first_child();
        continue;
      }
      if (type == pugi::node_pcdata || type == pugi::node_cdata) {
        if (depth + 1 > maxDepth) return tooDeep();
        Element& e = elements_[open_];
        if (!e.text.data()) e.text = child.value();
      }
      child = child.next_sibling();
      continue;
    }
    close();
    if (open_ == kNoParent) break;
    child = node.next_sibling();
    node = node.parent();
    --depth;
  }
  return true;
}

}  // namespace zelk
