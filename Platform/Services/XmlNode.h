#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace Platform {

class XmlDocument;

enum class XmlNodeKind { Element, Text, CData, Comment, Declaration, ProcessingInstruction };

// One node of a parsed XML document (see XmlDocument). A node keeps its
// document alive, so it can be held as long as it is needed.
class XmlNode {
public:
    XmlNodeKind Kind() const;
    bool IsElement() const { return Kind() == XmlNodeKind::Element; }

    // The tag of an element or the target of a processing instruction;
    // empty for the other kinds.
    std::string Name() const;
    // The text of a text, CDATA or comment node, the references in it read.
    std::string Value() const;
    // An attribute of an element by its exact, case-sensitive name; none
    // when the element has no such attribute (an empty value is a value).
    std::optional<std::string> Attribute(std::string_view name) const;
    // The child nodes in document order. White space between elements is
    // not a node.
    std::vector<XmlNode> Children() const;

    // Where the node starts in the text, from line 1.
    int Line() const;
    // What the node is, for messages: "element <Item>", "text", "comment".
    std::string Describe() const;

private:
    friend class XmlDocument;
    XmlNode(std::shared_ptr<const XmlDocument> document, pugi::xml_node_struct* node);

    std::shared_ptr<const XmlDocument> MyDocument;
    pugi::xml_node_struct* MyNode;
};

} // namespace Platform
