/*
 * Keeps an ordered list of nodes and turns it into JSON text and back. Access by index goes
 * through one bounds check, while access by string key raises an LWJPException. Reading cuts one
 * chunk per element from the text, lets the base class build its node and gathers the nodes in a
 * local list, which replaces the old elements at the end. An exception during reading therefore
 * leaves the array as it was. Writing visits the elements in order, one nesting level deeper than
 * the array.
 */
#include "Scripts/Other/LightWeightJsonParser/LWJsonArray.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Platform/Core/Errors.h"
#include "Scripts/Other/LightWeightJsonParser/JsonNumber.h"
#include "Scripts/Other/LightWeightJsonParser/JsonText.h"
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"

namespace LightWeightJsonParser {

namespace {

[[noreturn]] void ThrowEndMismatch(std::u16string_view text, std::size_t end) {
    std::u16string context = u"'" + std::u16string(1, text[end]) + u"'";
    // With size 10 and end 4, six characters remain, so the message shows characters 2 and 3, the
    // quoted character 4, then 5 and 6. With five or fewer left it shows just the quoted one.
    if (text.size() - end > 5) {
        // Two characters either side; fewer before when the text starts sooner.
        const std::size_t from = end >= 2 ? end - 2 : 0;
        context = std::u16string(text.substr(from, end - from)) + context + std::u16string(text.substr(end + 1, 2));
    }
    throw LWJPException(
        u"Parsing from JSON failed. Expected final character of array but this is not the case! "
        u"(final index = " +
        JsonNumber::FormatPosition(text.size() - 1) + u", current index = " + JsonNumber::FormatPosition(end) +
        u") (current index = " + context + u")");
}

} // namespace

// An index equal to the element count is refused too, so SetItem can replace an element but not
// append one.
std::size_t LWJsonArray::CheckedIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= PArrayData.size()) {
        throw Platform::OutOfRangeError("Index " + std::to_string(index) + " is outside an array of " +
                                        std::to_string(PArrayData.size()) + " elements.");
    }
    return static_cast<std::size_t>(index);
}

LWJsonArray& LWJsonArray::RemoveAt(int index) {
    // The check has to come first, because erasing at or past the end is undefined. Later elements
    // move down by one index.
    PArrayData.erase(PArrayData.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
    return *this;
}

// Compares addresses, not contents. A null argument removes the first missing node, and without a
// match nothing changes.
void LWJsonArray::RemoveFirst(const LWJson* node) {
    const auto it = std::find_if(PArrayData.begin(), PArrayData.end(),
                                 [node](const std::shared_ptr<LWJson>& element) { return element.get() == node; });
    if (it != PArrayData.end()) {
        PArrayData.erase(it);
    }
}

std::shared_ptr<LWJson> LWJsonArray::GetItem(int index) const { return PArrayData[CheckedIndex(index)]; }

void LWJsonArray::SetItem(int index, std::shared_ptr<LWJson> node) {
    PArrayData[CheckedIndex(index)] = std::move(node);
}

std::shared_ptr<LWJson> LWJsonArray::GetItem(const std::u16string&) const {
    throw LWJPException(
        u"An string-based key is not a valid indexer for this data type. An integer-based index is required.");
}

void LWJsonArray::SetItem(const std::u16string&, std::shared_ptr<LWJson>) {
    throw LWJPException(
        u"An string-based key is not a valid indexer for this data type. An integer-based index is required.");
}

void LWJsonArray::WriteTo(std::u16string& out, int depth) const {
    CheckDepth(depth);
    out += u'[';
    for (std::size_t i = 0; i < PArrayData.size(); ++i) {
        if (i > 0) {
            out += u',';
        }
        WriteNode(out, PArrayData[i].get(), depth + 1);
    }
    out += u']';
}

void LWJsonArray::Parse(std::u16string_view text, const std::u16string& prefix) { ParseAt(text, prefix, 1); }

void LWJsonArray::ParseAt(std::u16string_view text, const std::u16string& prefix, int depth) {
    CheckDepth(depth);
    CheckEnds(text, u'[', u']', u"LWJsonArray");
    // Filled aside and taken over only once the whole text has read.
    std::vector<std::shared_ptr<LWJson>> elements;

    // Only white space is skipped: any other character at an element's place
    // starts an element, so [1,,2] holds 1 and the value ",2".
    std::size_t position = 1;
    // For "[1, 2]" with chunks "1" and "2", position goes 1, 2 (comma), 4 (past the space), 5,
    // which is the final bracket.
    for (;;) {
        while (JsonText::IsWhiteSpace(CharAt(text, position))) {
            ++position;
        }
        // A bracket here means an empty array or a comma just before the end, so "[1,]" holds one
        // element.
        if (text[position] != u']') {
            const std::u16string_view chunk = ChunkView(text, position);
            std::shared_ptr<LWJson> node;
            ParseChunkAt(node, chunk, prefix, depth);
            // An empty node is stored as well, which keeps indexes in step with the text.
            elements.push_back(std::move(node));
            position += chunk.size();
            while (JsonText::IsWhiteSpace(CharAt(text, position))) {
                ++position;
            }
        }
        if (text[position] != u',') {
            break;
        }
        ++position;
    }
    // Stopping at anything but the last character means stray text after an element or after an
    // early closing bracket.
    if (position != text.size() - 1) {
        ThrowEndMismatch(text, position);
    }
    PArrayData = std::move(elements);
}

} // namespace LightWeightJsonParser
