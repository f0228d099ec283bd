/*
 * Wraps one pugixml node together with a shared pointer to its document, which owns the memory the
 * node lives in. Each call reads the tree afresh and returns copies, so results stay valid after
 * the node and the document are gone.
 */
#include "Platform/Services/XmlNode.h"

#include <pugixml.hpp>

#include "Platform/Services/XmlDocument.h"

namespace Platform {

XmlNode::XmlNode(std::shared_ptr<const XmlDocument> document, pugi::xml_node_struct* node)
    : MyDocument(std::move(document)), MyNode(node) {}

XmlNodeKind XmlNode::Kind() const {
    switch (pugi::xml_node(MyNode).type()) {
    case pugi::node_pcdata: return XmlNodeKind::Text;
    case pugi::node_cdata: return XmlNodeKind::CData;
    case pugi::node_comment: return XmlNodeKind::Comment;
    case pugi::node_declaration: return XmlNodeKind::Declaration;
    case pugi::node_pi: return XmlNodeKind::ProcessingInstruction;
    default: return XmlNodeKind::Element; // the document refuses the other kinds
    }
}

// A declaration gives an empty name here, although pugixml stores one for it.
std::string XmlNode::Name() const {
    const XmlNodeKind kind = Kind();
    if (kind != XmlNodeKind::Element && kind != XmlNodeKind::ProcessingInstruction) return {};
    return pugi::xml_node(MyNode).name();
}

// An element gives an empty value; its text is in its Text and CData children.
std::string XmlNode::Value() const {
    const XmlNodeKind kind = Kind();
    if (kind != XmlNodeKind::Text && kind != XmlNodeKind::CData && kind != XmlNodeKind::Comment) return {};
    return pugi::xml_node(MyNode).value();
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    if (!IsElement()) return std::nullopt;
    // Names are unique within an element, because Parse refuses repeats, so the first match is the
    // only one.
    for (pugi::xml_attribute a = pugi::xml_node(MyNode).first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    for (pugi::xml_node child = pugi::xml_node(MyNode).first_child(); child; child = child.next_sibling())
        children.push_back(XmlNode(MyDocument, child.internal_object()));
    return children;
}

// Counts line breaks from the start of the text on each call, so it suits messages better than
// loops over large documents.
int XmlNode::Line() const { return MyDocument->Position(pugi::xml_node(MyNode).offset_debug()).first; }

std::string XmlNode::Describe() const {
    switch (Kind()) {
    case XmlNodeKind::Element: return "element <" + Name() + ">";
    case XmlNodeKind::Text: return "text";
    case XmlNodeKind::CData: return "CDATA section";
    case XmlNodeKind::Comment: return "comment";
    case XmlNodeKind::Declaration: return "XML declaration";
    case XmlNodeKind::ProcessingInstruction: return "processing instruction <?" + Name() + "?>";
    }
    return "node";
}

} // namespace Platform
