/*
 * Pins down what the XML reader accepts and how it reports what it refuses. Documents are parsed
 * from strings under a given name, and that name, with a line and column where one is known, opens
 * the error text callers see. The tests walk from the document to its nodes, check entity decoding
 * and lifetime, and run a table of malformed inputs through one helper that turns the exception
 * into a string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Services/XmlDocument.h"

using namespace Platform;

namespace {

// Returns the parser's FormatError text, or a marker that matches none of the expected messages
// when parsing succeeds. An exception of another type passes through and fails the test.
std::string MessageOf(const std::string& text) {
    try {
        XmlDocument::Parse(text, "Shop/Shop");
    } catch (const FormatError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(XmlDocument, ReadsElementsAttributesAndTheTopLevelInOrder) {
    auto doc = XmlDocument::Parse(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- the catalogue -->\n"
        "<Shop>\n"
        "  <Category Id=\"Hats\" Caption=\"Hats &amp; Caps\" Empty=\"\">\n"
        "    <Item Id=\"cap\"/>\n"
        "  </Category>\n"
        "</Shop>\n",
        "Shop/Shop");
    std::vector<XmlNodeKind> kinds;
    for (const XmlNode& n : doc->Nodes()) kinds.push_back(n.Kind());
    EXPECT_EQ(kinds, (std::vector<XmlNodeKind>{XmlNodeKind::Declaration, XmlNodeKind::Comment, XmlNodeKind::Element}));
    EXPECT_EQ(doc->Nodes()[1].Value(), " the catalogue ");

    const XmlNode root = doc->Root();
    EXPECT_EQ(root.Name(), "Shop");
    EXPECT_EQ(root.Line(), 3);
    ASSERT_EQ(root.Children().size(), 1u) << "white space between elements is no node";
    const XmlNode category = root.Children()[0];
    EXPECT_EQ(category.Attribute("Caption"), "Hats & Caps");
    EXPECT_EQ(category.Attribute("Empty"), "") << "an empty value is a value";
    EXPECT_EQ(category.Attribute("id"), std::nullopt) << "names are case-sensitive";
    EXPECT_EQ(category.Attribute("Missing"), std::nullopt);
    EXPECT_EQ(category.Children()[0].Attribute("Id"), "cap");
    EXPECT_EQ(category.Children()[0].Line(), 5);
    EXPECT_EQ(category.Children()[0].Describe(), "element <Item>");
}

TEST(XmlDocument, ReadsOnlyThePredefinedEntitiesAndCharacterReferences) {
    auto doc =
        XmlDocument::Parse("<a v=\"&lt;&gt;&amp;&apos;&quot; &#65;&#x42; &custom; &amp;amp;\">x &amp; y</a>", "t");
    // Decimal 65 is A and hexadecimal 42 is B. The unknown entity stays as written, and
    // "&amp;amp;" is decoded once, to "&amp;", not twice.
    EXPECT_EQ(doc->Root().Attribute("v"), "<>&'\" AB &custom; &amp;");
    EXPECT_EQ(doc->Root().Children()[0].Kind(), XmlNodeKind::Text);
    EXPECT_EQ(doc->Root().Children()[0].Value(), "x & y");
}

TEST(XmlDocument, RefusesWhatIsNotOneWellFormedUtf8Document) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Columns count from 1 and point at the name, not at its bracket: in "<a/><b/>" the second
    // bracket is column 5 and the reported b is column 6.
    const Case cases[] = {
        {"<!DOCTYPE a [<!ENTITY big \"lots\">]><a>&big;</a>",
         "Shop/Shop: line 1, column 11: document type declarations are not read"},
        {"<a><b></a>", "Shop/Shop: line 1, column 9: Start-end tags mismatch"},
        {"<a>\n<b x=1/></a>", "Shop/Shop: line 2, column 6: Error parsing element attribute"},
        {"", "Shop/Shop: line 1, column 1: no root element"},
        {"<!-- only a comment -->", "no root element"},
        {"<a/><b/>", "Shop/Shop: line 1, column 6: a second root element <b>"},
        {"stray <a/>", "Shop/Shop: line 1, column 1: text outside the root element"},
        {"<a/>\nafter", "text outside the root element"},
        {"<a>\n  <b Id=\"1\" Id=\"2\"/>\n</a>",
         "Shop/Shop: line 2, column 4: the element <b> has the attribute \"Id\" twice"},
        {"<a v=\"\xC3\x28\"/>", "Shop/Shop: the text is not UTF-8"},
    };
    for (const Case& c : cases) {
        const std::string message = MessageOf(c.text);
        // Searching for a part of the message lets a row leave out the position where it does not
        // matter.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\n gave: " << message;
    }
}

TEST(XmlDocument, ANodeKeepsItsDocumentAlive) {
    std::vector<XmlNode> children;
    {
        auto doc = XmlDocument::Parse("<a><b n=\"1\"/><c n=\"2\"/></a>", "t");
        // The document pointer goes out of scope with this block, so the nodes copied out are all
        // that can keep the parsed data valid for the reads below.
        children = doc->Root().Children();
    }
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].Name(), "c");
    EXPECT_EQ(children[1].Attribute("n"), "2");
}

TEST(XmlDocument, DeepNestingIsReadWithoutRecursion) {
    // Deep enough that one stack frame per level could exhaust the stack, both while parsing and
    // when the document is released at the end of the test.
    const int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    auto doc = XmlDocument::Parse(text, "deep");
    EXPECT_EQ(doc->Root().Name(), "e");
}

} // namespace
