/*
 * Checks how JSON text is parsed and how a value is quoted in messages. Excerpt has to match
 * dump() for short values and cut long ones to a limit, 60 bytes by default; Parse has to pass
 * over comments, refuse nesting beyond MaxDepth and put the file name into its errors. Both also
 * get input a million levels deep, where plain recursion would use up the stack.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/JsonDocument.h"

using Platform::JsonDocument;
using Json = nlohmann::ordered_json;

namespace {

TEST(JsonDocument, AShortValueIsQuotedAsTheLibraryWritesIt) {
    const char* const values[] = {
        R"(3)",
        R"(-2.5)",
        R"(1e300)",
        R"(true)",
        R"(null)",
        R"("plain")",
        R"("Grüße \"quoted\" \\ \n\t\u0001")",
        R"([1,[2,[]],{}])",
        R"({"b":1,"a":{"x":[true,null]}})",
    };
    for (const char* text : values) {
        const Json value = Json::parse(text);
        EXPECT_EQ(JsonDocument::Excerpt(value), value.dump()) << text;
    }
}

TEST(JsonDocument, ALongValueIsCutToTheLimitOutsideACharacter) {
    Json list = Json::array();
    for (int i = 0; i < 100; ++i) list.push_back(i);
    // The dots count towards the limit: 57 bytes and three dots make 60. With a limit of 10, seven
    // bytes remain, "[0,1,2,".
    EXPECT_EQ(JsonDocument::Excerpt(list), list.dump().substr(0, 57) + "...");
    EXPECT_EQ(JsonDocument::Excerpt(list, 10), "[0,1,2,...");

    const Json text = std::string(55, 'x') + "ü and more"; // "ü" takes the 57th and 58th bytes
    // The quote is byte 1 and the x's are bytes 2 to 56. A cut after byte 57 would split the "ü",
    // so it moves back by one and the result has 59 bytes.
    EXPECT_EQ(JsonDocument::Excerpt(text), "\"" + std::string(55, 'x') + "...");
    // 59 letters and two quotes are 61 bytes, one too many, so the cut applies.
    EXPECT_EQ(JsonDocument::Excerpt(Json(std::string(59, 'y'))).size(), 60u);
    EXPECT_EQ(JsonDocument::Excerpt(Json(std::string(59, 'y'))), "\"" + std::string(56, 'y') + "...");
}

TEST(JsonDocument, AValueTooDeepToWriteWholeIsStillQuoted) {
    // dump() of this would recurse a million deep; the excerpt stops at its limit.
    Json deep = Json::array();
    Json* inner = &deep;
    // The pointer moves down to the array just added, so the nesting is built without recursion.
    for (int i = 0; i < 1'000'000; ++i) inner = &inner->emplace_back(Json::array());
    EXPECT_EQ(JsonDocument::Excerpt(deep), std::string(57, '[') + "...");
}

TEST(JsonDocument, ParseRefusesNestingBeyondTheLimitAndNamesTheFile) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still accepted; the loop below starts one level above it.
    EXPECT_EQ(JsonDocument::Parse(nested(JsonDocument::MaxDepth), "f.json").dump(), nested(JsonDocument::MaxDepth));
    for (int depth : {JsonDocument::MaxDepth + 1, 1'000'000}) {
        try {
            JsonDocument::Parse(nested(depth), "Scenes/Deep.json");
            FAIL() << depth;
        } catch (const Platform::FormatError& e) {
            EXPECT_STREQ(e.what(),
                         "Scenes/Deep.json: JSON nesting is deeper than the limit of 512 objects and arrays.");
        }
    }
    EXPECT_THROW(JsonDocument::Parse(R"({"a": })", "f.json"), Platform::FormatError);
    EXPECT_THAT(
        [] { JsonDocument::Parse("[1,", "Scenes/Cut.json"); },
        ::testing::ThrowsMessage<Platform::FormatError>(::testing::StartsWith("Scenes/Cut.json: malformed JSON")));
}

// A hand-written file may say why it is laid out as it is; brackets and
// quotes inside a comment count for nothing.
TEST(JsonDocument, ParsePassesOverComments) {
    // Were comments counted, the brackets would exceed the limit and the lone quote would open a
    // text that swallows what follows.
    const std::string deepComment = "// " + std::string(JsonDocument::MaxDepth + 1, '[') + " \" \n";
    const struct {
        std::string text;
        const char* value;
    } cases[] = {
        {"// the area keeps clear of the shop's strips\n{\"a\": 1}", R"({"a":1})"},
        {"{\"a\": /* \"quoted\" } */ [1, 2]}", R"({"a":[1,2]})"},
        {"{\"url\": \"http://x/*y*/\"} // a text holds no comment", R"({"url":"http://x/*y*/"})"},
        {deepComment + "[1]", "[1]"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonDocument::Parse(c.text, "f.json").dump(), c.value) << c.text;

    // The opposite case: the brace in the comment adds nothing, but the brackets after it are one
    // over the limit.
    const std::string deep =
        "/* { */" + std::string(JsonDocument::MaxDepth + 1, '[') + std::string(JsonDocument::MaxDepth + 1, ']');
    EXPECT_THROW(JsonDocument::Parse(deep, "f.json"), Platform::FormatError) << "nesting after a comment counts";
    EXPECT_THROW(JsonDocument::Parse("[1] /* open", "f.json"), Platform::FormatError);
}

} // namespace
