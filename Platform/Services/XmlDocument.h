#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Services/XmlNode.h"

namespace Platform {

// A parsed XML text, read with pugixml. The reader does no DTD processing:
// a text with a document type declaration is refused. References are read
// only for the five predefined entities ("&amp;" reads as "&") and for
// character references ("&#65;"); any other "&name;" stays as written, so
// nothing in a text can make it grow.
//
// A text is refused, with a FormatError "SOURCE: line L, column C: what is
// wrong", when it is not UTF-8, not well-formed (unclosed or mismatched tags,
// a bad attribute, ...), has no root element or more than one, has text
// outside its root element, or gives an element the same attribute twice.
class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
public:
    // `sourceName` names the text in messages ("Shop/Shop").
    static std::shared_ptr<XmlDocument> Parse(std::string_view text, std::string sourceName);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    const std::string& SourceName() const;
    // The nodes of the document's top level in order: the declaration,
    // comments and processing instructions, and the root element.
    std::vector<XmlNode> Nodes() const;
    // The one root element.
    XmlNode Root() const;

private:
    friend class XmlNode;
    XmlDocument();
    // Line and column (from 1) of a byte offset into the text.
    std::pair<int, int> Position(std::ptrdiff_t offset) const;
    [[noreturn]] void Refuse(std::ptrdiff_t offset, const std::string& what) const;

    struct Impl;
    std::unique_ptr<Impl> MyImpl;
};

} // namespace Platform
