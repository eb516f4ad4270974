#include "platform/net/xml_document.h"

#include <pugixml.hpp>

#include <cstring>
#include <string_view>

namespace zelk {

namespace {
pugi::xml_node nodeOf(const void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p))); }

void collect(pugi::xml_node n, const std::string& name, std::vector<XmlNode>& out,
             XmlNode (*wrap)(pugi::xml_node)) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (name == c.name()) out.push_back(wrap(c));
    collect(c, name, out, wrap);
  }
}

// The next element at or after `n` among its siblings (of that name unless null).
pugi::xml_node elementFrom(pugi::xml_node n, const char* name) {
  while (n && (n.type() != pugi::node_element || (name && std::strcmp(n.name(), name) != 0))) n = n.next_sibling();
  return n;
}
}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document doc;
  // Every element in document order, listed by the parse: a settings document is searched for
  // a dozen names, and one array serves them all.
  struct Element {
    std::string_view name;
    pugi::xml_node node;
  };
  std::vector<Element> elements;
};

std::string XmlNode::name() const { return valid() ? nodeOf(node_).name() : ""; }
std::string_view XmlNode::nameView() const { return valid() ? std::string_view(nodeOf(node_).name()) : std::string_view(); }

std::optional<std::string_view> XmlNode::attributeView(const char* name) const {
  if (!valid()) return std::nullopt;
  pugi::xml_attribute a = nodeOf(node_).attribute(name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}
std::optional<std::string> XmlNode::attribute(const char* name) const {
  auto v = attributeView(name);
  return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}
std::string_view XmlNode::textView() const { return valid() ? std::string_view(nodeOf(node_).text().get()) : std::string_view(); }

std::string XmlNode::text() const { return valid() ? nodeOf(node_).text().get() : ""; }

XmlNode XmlChildren::iterator::operator*() const { return XmlNode(node_); }
XmlChildren::iterator& XmlChildren::iterator::operator++() {
  pugi::xml_node n = elementFrom(nodeOf(node_).next_sibling(), name_);
  node_ = n ? n.internal_object() : nullptr;
  return *this;
}
XmlChildren::iterator XmlChildren::begin() const {
  if (!parent_) return end();
  pugi::xml_node n = elementFrom(nodeOf(parent_).first_child(), name_);
  return iterator(n ? n.internal_object() : nullptr, name_);
}

XmlChildren XmlNode::children() const { return XmlChildren(node_, nullptr); }
XmlChildren XmlNode::children(const char* name) const { return XmlChildren(node_, name); }

XmlNode XmlNode::child(const std::string& name) const {
  if (!valid()) return {};
  pugi::xml_node c = nodeOf(node_).child(name.c_str());
  return c ? XmlNode(c.internal_object()) : XmlNode();
}

std::vector<XmlNode> XmlNode::descendants(const std::string& name) const {
  std::vector<XmlNode> out;
  if (valid()) collect(nodeOf(node_), name, out, [](pugi::xml_node n) { return XmlNode(n.internal_object()); });
  return out;
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::parse(const std::string& text, std::string* error, size_t maxBytes, int maxDepth) {
  impl_->doc.reset();
  impl_->elements.clear();
  auto fail = [&](std::string why) {
    impl_->doc.reset();
    if (error) *error = std::move(why);
    return false;
  };
  if (text.size() > maxBytes) return fail("document larger than " + std::to_string(maxBytes) + " bytes");
  // Declared entities are never expanded; a document that declares a type at all is refused, as
  // the game's documents never need one and a declaration is how entity bombs arrive.
  unsigned options = pugi::parse_default | pugi::parse_doctype;
  pugi::xml_parse_result r = impl_->doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!r) return fail(std::string(r.description()) + " at offset " + std::to_string(r.offset));
  for (pugi::xml_node n = impl_->doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_doctype) return fail("document type declarations are not accepted");
  pugi::xml_node root = impl_->doc.document_element();
  if (!root) return fail("no document element");
  // One walk in document order, inside the library (its walker keeps no recursion, so a hostile
  // nesting cannot exhaust the stack): the depth check, and the element list that name lookups
  // search.
  struct Walk : pugi::xml_tree_walker {
    std::vector<Impl::Element>* out;
    int maxDepth;
    bool tooDeep = false;
    bool for_each(pugi::xml_node& n) override {
      if (depth() + 2 > maxDepth) {  // depth() is 0 below the document element
        tooDeep = true;
        return false;
      }
      if (n.type() == pugi::node_element) out->push_back({n.name(), n});
      return true;
    }
  } walk;
  impl_->elements.reserve(128);
  impl_->elements.push_back({root.name(), root});
  walk.out = &impl_->elements;
  walk.maxDepth = maxDepth;
  root.traverse(walk);
  if (walk.tooDeep) return fail("nested deeper than " + std::to_string(maxDepth));
  return true;
}

XmlNode XmlDocument::root() const {
  pugi::xml_node e = impl_->doc.document_element();
  return e ? XmlNode(e.internal_object()) : XmlNode();
}

std::vector<XmlNode> XmlDocument::descendants(const std::string& name) const {
  std::vector<XmlNode> out;
  for (const Impl::Element& e : impl_->elements)
    if (e.name == name) out.push_back(XmlNode(e.node.internal_object()));
  return out;
}

}  // namespace zelk
