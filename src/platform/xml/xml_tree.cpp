/*
 * Reads and writes XML by way of a temporary pugixml document. Reading parses the whole buffer,
 * then copies element nodes recursively into XmlElement values that own their strings, so the
 * result outlives the document. Writing builds a new document from the tree and serializes it. A
 * failed read gives an empty optional and, if asked for, a message.
 */
#include "platform/xml/xml_tree.h"

#include <pugixml.hpp>
#include <sstream>

namespace zelk {

const XmlElement* XmlElement::child(const std::string& childName) const {
  for (const XmlElement& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

XmlElement& XmlElement::add(std::string childName, std::string childText) {
  // The returned reference points into `children`, so another add on the same parent may
  // reallocate and leave it dangling. Finish with one child before adding its sibling.
  children.push_back(XmlElement{std::move(childName), {}, std::move(childText), {}});
  return children.back();
}

namespace {
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  // Blank input must stop here: substr throws when its start is npos.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool convert(const pugi::xml_node& node, XmlElement& out, int depth, std::string* error) {
  // The root counts as depth 1, so level 64 is accepted and level 65 refused.
  if (depth > kMaxXmlDepth) {
    if (error) *error = "elements nested deeper than " + std::to_string(kMaxXmlDepth);
    return false;
  }
  out.name = node.name();
  for (const pugi::xml_attribute& a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
  std::string text;
  for (const pugi::xml_node& c : node.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      text += c.value();
    } else if (c.type() == pugi::node_element) {
      out.children.emplace_back();
      // The child is filled in place; the recursion grows only that child's own vector, so the
      // reference stays valid.
      if (!convert(c, out.children.back(), depth + 1, error)) return false;
    }
  }
  out.text = trimmed(text);
  return true;
}

void build(pugi::xml_node parent, const XmlElement& e) {
  pugi::xml_node n = parent.append_child(e.name.c_str());
  for (auto& [k, v] : e.attributes) n.append_attribute(k.c_str()) = v.c_str();
  // The tree does not record where text stood between child elements, so all of it is written
  // before them.
  if (!e.text.empty()) n.append_child(pugi::node_pcdata).set_value(e.text.c_str());
  for (const XmlElement& c : e.children) build(n, c);
}
}  // namespace

std::optional<XmlElement> parseXml(const std::string& text, std::string* error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    if (error) *error = std::string(r.description()) + " at byte " + std::to_string(r.offset);
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    if (error) *error = "no root element";
    return std::nullopt;
  }
  XmlElement out;
  if (!convert(root, out, 1, error)) return std::nullopt;
  return out;
}

std::string writeXml(const XmlElement& root) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  build(doc, root);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace zelk
