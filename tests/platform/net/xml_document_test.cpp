// The XML reader: lookups by name, and hostile documents refused or kept small.
#include <gtest/gtest.h>

#include "platform/net/xml_document.h"

using namespace zelk;

// Small literal documents are parsed and then queried by element and attribute name, or must make
// parse return false. The refused ones cover type declarations, malformed or empty text, too many
// bytes and too many levels.
TEST(XmlDocument, FindsElementsByNameAnywhereWithAttributesAndTexts) {
  XmlDocument d;
  ASSERT_TRUE(d.parse(R"(<Root><A Name="x"><B>7</B></A><C><A Name="y"/></C></Root>)"));
  auto as = d.descendants("A");
  // Matches come in document order whatever their depth: the A under Root first, then the one
  // inside C.
  ASSERT_EQ(as.size(), 2u);
  EXPECT_EQ(as[0].attribute("Name").value_or(""), "x");
  EXPECT_EQ(as[1].attribute("Name").value_or(""), "y");
  EXPECT_FALSE(as[1].attribute("Missing").has_value());
  EXPECT_EQ(as[0].child("B").text(), "7");
  EXPECT_FALSE(as[0].child("Nope").valid());
  std::string children, named;
  for (const XmlNode& c : d.root().children()) children += c.name();
  for (const XmlNode& c : d.root().children("C")) named += c.name();
  // Only direct children are listed, so B and the inner A do not appear.
  EXPECT_EQ(children, "AC");
  EXPECT_EQ(named, "C");
}

TEST(XmlDocument, HostileOrBrokenTextIsRefused) {
  // Expanded, a is 10 characters, b 100, c 1,000 and d 10,000, so this short text would grow to
  // 30,000.
  std::string bomb = R"(<?xml version="1.0"?><!DOCTYPE l [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
    <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]><l>&d;&d;&d;</l>)";
  XmlDocument d;
  std::string error;
  EXPECT_FALSE(d.parse(bomb, &error)) << "a type declaration is refused, entities are never expanded";
  EXPECT_FALSE(d.parse("garbage <<<", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(d.parse(""));
  // Leading spaces are legal here, so only the size can be the reason for refusal.
  EXPECT_FALSE(d.parse(std::string(2 << 20, ' ') + "<a/>")) << "above the size cap";
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  EXPECT_FALSE(d.parse(deep));
  std::string nested;
  // Unlike the unclosed tags above, these 40 levels are balanced, so only the depth can be
  // refused.
  for (int i = 0; i < 40; ++i) nested += "<a>";
  for (int i = 0; i < 40; ++i) nested += "</a>";
  EXPECT_FALSE(d.parse(nested, &error)) << "deeper than the limit";
}
