/*
 * Reads a text into a pugixml tree and refuses what pugixml would accept but the callers must not
 * see. Parse runs its checks in order: encoding, well-formedness, top-level layout, then repeated
 * attributes; the first failure throws through Refuse, which turns a byte offset into a line and
 * column. The nodes handed out share ownership of the document, so the tree outlives the caller's
 * own pointer.
 */
#include "Platform/Services/XmlDocument.h"

#include <algorithm>
#include <set>

#include <pugixml.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Utf.h"

namespace Platform {

struct XmlDocument::Impl {
    pugi::xml_document document;
    // Kept after parsing because Position counts line breaks in it; the tree is built from a copy
    // that pugixml makes.
    std::string source;
    std::string name;
};

XmlDocument::XmlDocument() : MyImpl(std::make_unique<Impl>()) {}

XmlDocument::~XmlDocument() = default;

namespace {

// Every node kind is kept so that the document's top level can be checked;
// parse_fragment keeps text outside the root, which would else vanish unseen.
constexpr unsigned ParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi |
    pugi::parse_doctype | pugi::parse_fragment;

} // namespace

std::shared_ptr<XmlDocument> XmlDocument::Parse(std::string_view text, std::string sourceName) {
    // The constructor is private, which std::make_shared cannot reach.
    std::shared_ptr<XmlDocument> doc(new XmlDocument);
    Impl& impl = *doc->MyImpl;
    impl.source.assign(text);
    impl.name = std::move(sourceName);
    try {
        // Called only for the FormatError it throws on bad UTF-8; the converted text is dropped.
        Utf::ToUtf16(impl.source);
    } catch (const FormatError& e) {
        throw FormatError(impl.name + ": the text is not UTF-8 (" + e.what() + ")");
    }

    const pugi::xml_parse_result result =
        impl.document.load_buffer(impl.source.data(), impl.source.size(), ParseFlags, pugi::encoding_utf8);
    if (!result) doc->Refuse(result.offset, result.description());

    int roots = 0;
    for (pugi::xml_node node = impl.document.first_child(); node; node = node.next_sibling()) {
        switch (node.type()) {
        case pugi::node_element:
            if (++roots > 1)
                doc->Refuse(node.offset_debug(), "a second root element <" + std::string(node.name()) + ">");
            break;
        // Refuse does not return, so no break is needed here or below.
        case pugi::node_doctype: doc->Refuse(node.offset_debug(), "document type declarations are not read");
        case pugi::node_pcdata:
        case pugi::node_cdata: doc->Refuse(node.offset_debug(), "text outside the root element");
        default: break;
        }
    }
    if (roots == 0) doc->Refuse(static_cast<std::ptrdiff_t>(impl.source.size()), "no root element");

    // pugixml takes a repeated attribute; XML does not. The walk is a loop,
    // so a deeply nested text cannot exhaust the stack.
    const pugi::xml_node root = impl.document.document_element();
    // Visits elements in document order: first child, else next sibling, else the next sibling of
    // the nearest ancestor that has one. For <a><b/><c/></a> that is a, b, c, and then the climb
    // reaches the root and ends the loop.
    for (pugi::xml_node node = root; node;) {
        std::set<std::string_view> names;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            if (!names.insert(a.name()).second)
                doc->Refuse(
                    node.offset_debug(),
                    "the element <" + std::string(node.name()) + "> has the attribute \"" + a.name() + "\" twice");
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return doc;
}

const std::string& XmlDocument::SourceName() const { return MyImpl->name; }

std::vector<XmlNode> XmlDocument::Nodes() const {
    std::vector<XmlNode> nodes;
    for (pugi::xml_node node = MyImpl->document.first_child(); node; node = node.next_sibling())
        nodes.push_back(XmlNode(shared_from_this(), node.internal_object()));
    return nodes;
}

XmlNode XmlDocument::Root() const {
    return XmlNode(shared_from_this(), MyImpl->document.document_element().internal_object());
}

void XmlDocument::Refuse(std::ptrdiff_t offset, const std::string& what) const {
    const auto [line, column] = Position(offset);
    throw FormatError(MyImpl->name + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                      what);
}

std::pair<int, int> XmlDocument::Position(std::ptrdiff_t offset) const {
    const std::string& s = MyImpl->source;
    const auto end =
        static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(s.size())));
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (s[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, static_cast<int>(end - lineStart) + 1};
}

} // namespace Platform
