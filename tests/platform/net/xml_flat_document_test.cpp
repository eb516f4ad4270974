// The flat XML document reads plain documents itself and hands the rest to the XML library: both
// paths must read every document alike, and refuse the same hostile ones.
#include <gtest/gtest.h>

#include <string>

#include "platform/xml/xml_flat_document.h"

using namespace zelk;

namespace {

// Every element in document order with its parent, text and attributes, as one line each.
std::string dump(const XmlFlatDocument& d) {
  std::string out;
  for (uint32_t i = 0; i < d.size(); ++i) {
    XmlFlatElement e = d.at(i);
    out += std::to_string(d.parentOf(i) == XmlFlatDocument::kNoParent ? -1 : int(d.parentOf(i)));
    out += ' ';
    out += e.name();
    out += " [";
    out += e.text();
    out += "] end ";
    out += std::to_string(d.subtreeEnd(i));
    for (const char* a : {"Name", "Weight", "v"})
      if (auto v = e.attribute(a)) out += std::string(" ") + a + "=" + std::string(*v);
    out += '\n';
  }
  return out;
}

}  // namespace

TEST(XmlFlatDocument, ReadsLikeTheLibraryAndRefusesTheSameDocuments) {
  const char* cases[] = {
      R"(<Root><A Name="x" Weight='3'><B>7</B></A><C><A Name="y"/></C></Root>)",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>\n  <A Name=\"a &amp; b\">&lt;1&gt; &quot;q&apos;</A>\n</Root>\n",
      "<Root><!-- a comment --><A v=\"1\">text<![CDATA[<raw>]]></A></Root>",
      "<Root><A>&#65;&#x42;</A><?pi data?></Root>",
      "<Root><A>  spaced  </A><A/><A></A></Root>",
      "\xEF\xBB\xBF<Root><A Name=\"bom\"/></Root>",
      // Broken or hostile: both refuse.
      "<Root><A></Root>",
      "<Root><A Name=\"x></A></Root>",
      "<Root>&undefined;</Root>",
      "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><Root>&a;</Root>",
      "<Root/><Second/>",
      "",
      "no markup",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    XmlFlatDocument fast, library;
    std::string fastError, libraryError;
    const bool fastOk = fast.parse(text, &fastError);
    const bool libraryOk = library.parseWithLibrary(text, &libraryError);
    ASSERT_EQ(fastOk, libraryOk) << fastError << " / " << libraryError;
    if (fastOk) EXPECT_EQ(dump(fast), dump(library));
    else EXPECT_TRUE(fast.empty());
  }
}

TEST(XmlFlatDocument, LimitsHoldOnBothPaths) {
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "<a>";
  for (int i = 0; i < 40; ++i) deep += "</a>";
  const std::string big = "<a>" + std::string(2 << 20, 'x') + "</a>";
  for (const std::string& text : {deep, big}) {
    XmlFlatDocument d;
    EXPECT_FALSE(d.parse(text));
    EXPECT_FALSE(d.parseWithLibrary(text));
  }
}
