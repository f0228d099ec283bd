/*
 * Gives the JSON parser tests a known starting state and plain strings to compare. The fixture
 * collects what the library reports during a test, while Describe and LwjpMessage turn a parsed
 * tree or a raised error into text, so that one comparison covers the whole result.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Other/LightWeightJsonParser/JsonText.h"
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"
#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonArray.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonValue.h"

namespace JsonTest {

using namespace LightWeightJsonParser;

// Puts the library's process-wide settings back to their start values and
// records every report.
class JsonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LWJson::SetCurrentFailureMode(FailureMode::Verbose);
        LWJson::SetCurrentStringMode(StringMode::Mode::DoubleQuote);
        LWJson::SetCheckEscapedCharacters(true);
        reports.clear();
        LWJson::OnItemParsed = [this](const std::u16string& text) { reports.push_back(text); };
    }
    void TearDown() override {
        // The callback from SetUp holds a pointer to this fixture, which is destroyed after the
        // test. Replacing it keeps later parsing from writing into a dead object.
        LWJson::OnItemParsed = [](const std::u16string&) {};
    }

    std::vector<std::u16string> reports;
};

// A tree with every value's kind: {a:Integer(1),b:[String(x),null]}.
inline std::u16string Describe(const std::shared_ptr<LWJson>& node) {
    // A null pointer is printed as a bare null without a kind, at the root as well as inside
    // objects and arrays.
    if (!node) {
        return u"null";
    }
    if (node->IsValue()) {
        return std::u16string(JsonDataTypeName(node->DataType())) + u"(" + node->AsValue().Value() + u")";
    }
    std::u16string out;
    if (node->IsObject()) {
        out += u"{";
        bool first = true;
        for (const auto& [key, member] : node->AsObject().ObjectData()) {
            out += first ? u"" : u",";
            out += key + u":" + Describe(member);
            first = false;
        }
        return out + u"}";
    }
    out += u"[";
    for (std::size_t i = 0; i < node->AsArray().Count(); ++i) {
        out += i == 0 ? u"" : u",";
        out += Describe(node->AsArray().ArrayData()[i]);
    }
    return out + u"]";
}

inline std::string Utf8(const std::u16string& text) { return JsonText::ToUtf8(text); }

// The message of the LWJPException that fn raises ("<none>" if it raises none).
inline std::u16string LwjpMessage(const std::function<void()>& fn) {
    // Only LWJPException is caught; any other exception passes through and fails the calling test.
    try {
        fn();
    } catch (const LWJPException& e) {
        return e.Message();
    }
    return u"<none>";
}

} // namespace JsonTest
