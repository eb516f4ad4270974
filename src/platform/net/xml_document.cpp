#include "platform/net/xml_document.h"

#include <pugixml.hpp>

#include <unordered_map>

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

// Depth of the tree below `n`, counted no further than one past `limit` (so a hostile nesting
// cannot exhaust the stack here).
int depthOf(pugi::xml_node n, int limit) {
  if (limit < 0) return 1;
  int deepest = 0;
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    int d = 1 + depthOf(c, limit - 1);
    if (d > deepest) deepest = d;
    if (deepest > limit) break;
  }
  return deepest;
}
}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document doc;
  // Elements by name in document order, built on the first lookup: a settings document is
  // searched for a dozen names, and one walk serves them all.
  std::unordered_map<std::string, std::vector<XmlNode>> byName;
  bool indexed = false;
};

std::string XmlNode::name() const { return valid() ? nodeOf(node_).name() : ""; }

std::optional<std::string> XmlNode::attribute(const std::string& name) const {
  if (!valid()) return std::nullopt;
  pugi::xml_attribute a = nodeOf(node_).attribute(name.c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

std::string XmlNode::text() const { return valid() ? nodeOf(node_).text().get() : ""; }

std::vector<XmlNode> XmlNode::children() const {
  std::vector<XmlNode> out;
  if (!valid()) return out;
  for (pugi::xml_node c : nodeOf(node_).children())
    if (c.type() == pugi::node_element) out.push_back(XmlNode(c.internal_object()));
  return out;
}

std::vector<XmlNode> XmlNode::children(const std::string& name) const {
  std::vector<XmlNode> out;
  if (!valid()) return out;
  for (pugi::xml_node c : nodeOf(node_).children(name.c_str())) out.push_back(XmlNode(c.internal_object()));
  return out;
}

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
  impl_->byName.clear();
  impl_->indexed = false;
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
  if (!impl_->doc.document_element()) return fail("no document element");
  if (depthOf(impl_->doc, maxDepth) > maxDepth) return fail("nested deeper than " + std::to_string(maxDepth));
  return true;
}

XmlNode XmlDocument::root() const {
  pugi::xml_node e = impl_->doc.document_element();
  return e ? XmlNode(e.internal_object()) : XmlNode();
}

std::vector<XmlNode> XmlDocument::descendants(const std::string& name) const {
  if (!impl_->indexed) {
    impl_->indexed = true;
    std::vector<pugi::xml_node> stack;
    if (pugi::xml_node r = impl_->doc.document_element()) stack.push_back(r);
    // Depth-first, children in order: the lists come out in document order.
    while (!stack.empty()) {
      pugi::xml_node n = stack.back();
      stack.pop_back();
      impl_->byName[n.name()].push_back(XmlNode(n.internal_object()));
      std::vector<pugi::xml_node> kids;
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) kids.push_back(c);
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
  }
  auto it = impl_->byName.find(name);
  return it == impl_->byName.end() ? std::vector<XmlNode>{} : it->second;
}

}  // namespace zelk
