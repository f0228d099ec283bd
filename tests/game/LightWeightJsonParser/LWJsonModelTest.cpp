/*
 * Checks how JSON trees, built in code or parsed, are written, converted, indexed and changed. A
 * scalar keeps its text together with a kind, and conversions work from that text. Containers
 * share their nodes through shared pointers, and an indexer returns a slot that reads or writes
 * one place in a container, so several tests compare identity and not just text. The quote mode is
 * static state; tests that expect double quotes without choosing them rely on that mode being
 * current when they start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "JsonTestSupport.h"
#include "Platform/Core/Errors.h"

namespace JsonTest {
namespace {

class LWJsonModelTest : public JsonFixture {};

std::shared_ptr<LWJson> Text(const std::u16string& text) { return std::make_shared<LWJsonValue>(text); }

TEST_F(LWJsonModelTest, WriterGivesCompactTextInTheCurrentQuotes) {
    LWJsonObject object;
    object.Add(u"a", 1).Add(u"b", std::make_shared<LWJsonArray>(Text(u"x"), nullptr)).Add(u"c", true);
    // The mode is read when ToString runs, not when a node is built, so the same object gives both
    // quote styles here.
    LWJson::SetCurrentStringMode(StringMode::Mode::SingleQuote);
    EXPECT_EQ(object.ToString(), u"{'a':1,'b':['x',null],'c':true}");
    LWJson::SetCurrentStringMode(StringMode::Mode::DoubleQuote);
    EXPECT_EQ(object.ToString(), u"{\"a\":1,\"b\":[\"x\",null],\"c\":true}");

    EXPECT_EQ(LWJsonObject().ToString(), u"{}");
    EXPECT_EQ(LWJsonArray().ToString(), u"[]");
    EXPECT_EQ(LWJsonArray(nullptr).ToString(), u"[null]");
    EXPECT_EQ(LWJsonValue(12).ToString(), u"12");
    EXPECT_EQ(LWJsonValue(u"12").ToString(), u"\"12\"");
    // The writer only puts quotes around the text: an inner quote or newline comes out raw, with
    // no backslash added.
    EXPECT_EQ(LWJsonValue(u"say \"hi\"\n").ToString(), u"\"say \"hi\"\n\"");
    EXPECT_EQ(LWJsonValue().ToString(), u"\"\"");
    LWJson::SetCurrentStringMode(StringMode::Mode::SingleQuote);
    EXPECT_EQ(LWJsonValue(u"12").ToString(), u"'12'");
}

TEST_F(LWJsonModelTest, ConstructorsGiveTextAndKind) {
    struct Case {
        LWJsonValue value;
        std::u16string text;
        JsonDataType type;
    };
    // The kind follows the constructor argument, so 100.0 stays Double although its text has no
    // decimal point. Doubles are written with at most fifteen significant digits, which turns 0.1
    // + 0.2 into 0.3. The exponent form starts below 0.0001 and from 1E+15 upwards. Rounding comes
    // before that choice: 999999999999999.9 has sixteen digits, rounds up to 1E+15 and so takes
    // the exponent form.
    const Case cases[] = {
        {LWJsonValue(), u"", JsonDataType::String},
        {LWJsonValue(u"x y"), u"x y", JsonDataType::String},
        {LWJsonValue(static_cast<const char16_t*>(nullptr)), u"", JsonDataType::String},
        {LWJsonValue(true), u"true", JsonDataType::Boolean},
        {LWJsonValue(false), u"false", JsonDataType::Boolean},
        {LWJsonValue(-42), u"-42", JsonDataType::Integer},
        {LWJsonValue(2.5), u"2.5", JsonDataType::Double},
        {LWJsonValue(-1.5), u"-1.5", JsonDataType::Double},
        {LWJsonValue(100.0), u"100", JsonDataType::Double},
        {LWJsonValue(1.0 / 3), u"0.333333333333333", JsonDataType::Double},
        {LWJsonValue(0.1 + 0.2), u"0.3", JsonDataType::Double},
        {LWJsonValue(0.0001), u"0.0001", JsonDataType::Double},
        {LWJsonValue(0.00001), u"1E-05", JsonDataType::Double},
        {LWJsonValue(1.5e-7), u"1.5E-07", JsonDataType::Double},
        {LWJsonValue(1e14), u"100000000000000", JsonDataType::Double},
        {LWJsonValue(1e15), u"1E+15", JsonDataType::Double},
        {LWJsonValue(999999999999999.9), u"1E+15", JsonDataType::Double},
        {LWJsonValue(123456789012345678.0), u"1.23456789012346E+17", JsonDataType::Double},
        {LWJsonValue(1.7976931348623157e308), u"1.79769313486232E+308", JsonDataType::Double},
        {LWJsonValue(0.0), u"0", JsonDataType::Double},
        {LWJsonValue(std::numeric_limits<double>::quiet_NaN()), u"NaN", JsonDataType::Double},
        {LWJsonValue(-std::numeric_limits<double>::infinity()), u"-Infinity", JsonDataType::Double},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(c.value.Value(), c.text);
        EXPECT_EQ(c.value.DataType(), c.type);
        EXPECT_TRUE(c.value.IsValue());
    }
}

// Conversions parse the stored text, so a String node holding 7 converts to the integer 7. White
// space around the text is ignored, and TRUE and nan show that letter case does not matter for
// these words.
TEST_F(LWJsonModelTest, ConversionsReadTheTextWhateverTheKind) {
    EXPECT_EQ(LWJsonValue(u"7").AsInteger(), 7);
    EXPECT_EQ(LWJsonValue(u" -12\t").AsInteger(), -12);
    EXPECT_EQ(LWJsonValue(u"-2147483648").AsInteger(), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(LWJsonValue(u"TRUE").AsBoolean());
    EXPECT_FALSE(LWJsonValue(u" false ").AsBoolean());
    EXPECT_EQ(LWJsonValue(u"1.5").AsDouble(), 1.5);
    // A comma between digits is skipped as a group separator, giving 1000.5, but a comma before
    // the first digit is a format error, as ,5 shows further down.
    EXPECT_EQ(LWJsonValue(u"1,000.5").AsDouble(), 1000.5);
    EXPECT_EQ(LWJsonValue(u"-1e3").AsDouble(), -1000.0);
    EXPECT_EQ(LWJsonValue(u"1e-400").AsDouble(), 0.0);
    EXPECT_TRUE(std::isnan(LWJsonValue(u"nan").AsDouble()));
    EXPECT_EQ(LWJsonValue(u"-Infinity").AsDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(LWJsonValue(true).AsString(), u"true");
    EXPECT_EQ(LWJsonValue(12).AsDouble(), 12.0);

    // FormatError means the text does not have the wanted form, and 1.5 is refused rather than
    // truncated. OverflowError means the form is right but the value does not fit: 2147483648 is
    // one above the largest 32-bit integer.
    EXPECT_THROW(LWJsonValue(u"abc").AsInteger(), Platform::FormatError);
    EXPECT_THROW(LWJsonValue(u"1.5").AsInteger(), Platform::FormatError);
    EXPECT_THROW(LWJsonValue(u"").AsInteger(), Platform::FormatError);
    EXPECT_THROW(LWJsonValue(u"2147483648").AsInteger(), Platform::OverflowError);
    EXPECT_THROW(LWJsonValue(u"yes").AsBoolean(), Platform::FormatError);
    EXPECT_THROW(LWJsonValue(u",5").AsDouble(), Platform::FormatError);
    EXPECT_THROW(LWJsonValue(u"1e").AsDouble(), Platform::FormatError);
    EXPECT_THROW(LWJsonValue(u"1e400").AsDouble(), Platform::OverflowError);
}

TEST_F(LWJsonModelTest, ContainersRefuseScalarConversions) {
    LWJsonObject object;
    LWJsonArray array;
    for (LWJson* node : {static_cast<LWJson*>(&object), static_cast<LWJson*>(&array)}) {
        EXPECT_THROW(node->AsString(), Platform::InvalidCastError);
        EXPECT_THROW(node->AsBoolean(), Platform::InvalidCastError);
        EXPECT_THROW(node->AsInteger(), Platform::InvalidCastError);
        EXPECT_THROW(node->AsDouble(), Platform::InvalidCastError);
    }
}

TEST_F(LWJsonModelTest, ClassCastsNameTheKind) {
    LWJsonObject object;
    LWJsonArray array;
    LWJsonValue integer(5);
    EXPECT_EQ(&object.AsObject(), &object);
    EXPECT_EQ(&array.AsArray(), &array);
    EXPECT_EQ(&integer.AsValue(), &integer);

    const auto message = [](auto&& cast) {
        try {
            cast();
        } catch (const Platform::InvalidCastError& e) {
            return std::string(e.what());
        }
        return std::string("<none>");
    };
    EXPECT_EQ(message([&] { array.AsObject(); }), "Cannot cast object of type Array to Object");
    EXPECT_EQ(message([&] { integer.AsObject(); }), "Cannot cast object of type Integer to Object");
    EXPECT_EQ(message([&] { object.AsArray(); }), "Cannot cast object of type Object to Array");
    EXPECT_EQ(message([&] { object.AsValue(); }), "Cannot cast object of type Object to Value");
    EXPECT_EQ(message([] { LWJsonValue(u"x").AsArray(); }), "Cannot cast object of type String to Array");
}

TEST_F(LWJsonModelTest, KindQueries) {
    const auto root = LWJson::Parse(u"[{},[],'s',true,1,1.5]");
    const auto& nodes = root->AsArray().ArrayData();
    EXPECT_TRUE(nodes[0]->IsObject() && !nodes[0]->IsValue());
    EXPECT_TRUE(nodes[1]->IsArray() && !nodes[1]->IsValue());
    EXPECT_TRUE(nodes[2]->IsString() && nodes[2]->IsValue());
    EXPECT_TRUE(nodes[3]->IsBoolean() && nodes[3]->IsValue());
    EXPECT_TRUE(nodes[4]->IsInteger() && !nodes[4]->IsDouble());
    EXPECT_TRUE(nodes[5]->IsDouble() && nodes[5]->IsValue());
}

TEST_F(LWJsonModelTest, IndexersByKindOfNode) {
    const auto root = LWJson::Parse(u"{'list':[1,'two',null],'name':'x'}");
    LWJson& node = *root;
    EXPECT_EQ(node[u"list"][1]->AsString(), u"two");
    // A null element is a present entry: reading its slot gives a null pointer, and only going
    // through that pointer throws. An index outside 0 to 2 throws from Get itself.
    EXPECT_EQ(node[u"list"][2].Get(), nullptr);
    EXPECT_THROW(node[u"list"][2]->AsString(), Platform::MissingReferenceError);
    EXPECT_THROW(node[u"list"][3].Get(), Platform::OutOfRangeError);
    EXPECT_THROW(node[u"list"][-1].Get(), Platform::OutOfRangeError);
    EXPECT_THROW(node[u"missing"].Get(), Platform::KeyNotFoundError);
    EXPECT_THROW(node[u"name"][0].Get(), Platform::NotImplementedError);
    EXPECT_THROW(node[u"name"][u"k"].Get(), Platform::NotImplementedError);
    EXPECT_THROW(node[u"name"][0] = nullptr, Platform::NotImplementedError);
    EXPECT_EQ(LwjpMessage([&] { node[0].Get(); }),
              u"An integer-based index is not a valid indexer for this data type. A string-based key is required.");
    EXPECT_EQ(LwjpMessage([&] { node[u"list"][u"k"] = nullptr; }),
              u"An string-based key is not a valid indexer for this data type. An integer-based index is required.");

    const LWJson& constNode = *root;
    EXPECT_EQ(constNode[u"name"]->AsString(), u"x");
}

TEST_F(LWJsonModelTest, IndexerSettersReplaceInPlaceOrAppend) {
    const auto root = LWJson::Parse(u"{'a':1,'b':[1,2]}");
    LWJson& node = *root;
    // Key a exists, so its node is replaced in place; key c does not, so it is appended. That
    // gives the order a, b, c in the expected text.
    node[u"a"] = Text(u"first");
    node[u"c"] = nullptr;
    // Copying one slot to another shares the node instead of cloning it, which the pointer
    // comparison at the end confirms.
    node[u"b"][0] = node[u"a"];
    node[u"b"][1] = std::make_shared<LWJsonArray>();
    // Index 2 equals the count, so this throws: unlike assigning to a missing object key,
    // assigning past the end does not make an array grow.
    EXPECT_THROW(node[u"b"][2] = nullptr, Platform::OutOfRangeError);
    EXPECT_EQ(root->ToString(), u"{\"a\":\"first\",\"b\":[\"first\",[]],\"c\":null}");
    EXPECT_EQ(node[u"b"][0].Get(), node[u"a"].Get());
}

TEST_F(LWJsonModelTest, ANestedSlotStaysValidAfterItsContainerLeavesTheTree) {
    const auto root = LWJson::Parse(u"{'list':[1,{'k':'v'}]}");
    LWJson& node = *root;
    // Here auto keeps the slot itself, not the node it points to, so each variable still needs its
    // container after the tree has let go of it.
    auto element = node[u"list"][0];
    auto member = node[u"list"][1][u"k"];
    node[u"list"] = nullptr;
    EXPECT_EQ(element->AsInteger(), 1);
    // The write lands in the detached list, which is why root still prints null for it at the end.
    element = Text(u"two");
    EXPECT_EQ(element->AsString(), u"two");
    EXPECT_EQ(member->AsString(), u"v");
    EXPECT_EQ(root->ToString(), u"{\"list\":null}");
}

TEST_F(LWJsonModelTest, ObjectMembersKeepInsertionOrder) {
    // Enough members for the map's hash index, with replacements and removals.
    LWJsonObject object;
    std::vector<std::u16string> keys;
    for (int i = 0; i < 100; ++i) {
        // The keys run from k99 down to k0, so k0 holds 99 and insertion order differs from sorted
        // order; a map that sorted its keys would fail the comparison.
        const std::u16string key = u"k" + LWJsonValue(99 - i).Value();
        keys.push_back(key);
        object.Add(key, i);
    }
    object[u"k50"] = Text(u"replaced");
    object.Remove(u"k98").Remove(u"absent");
    // k98 was added second, hence begin() + 1. Adding it again puts it at the end, and the count
    // is 100 - 1 + 1 = 100, since removing an absent key does nothing.
    keys.erase(keys.begin() + 1);
    object.Add(u"k98", 7);
    keys.push_back(u"k98");

    std::vector<std::u16string> order;
    for (const auto& [key, node] : object.ObjectData()) {
        order.push_back(key);
    }
    EXPECT_EQ(order, keys);
    EXPECT_EQ(object.Count(), 100u);
    EXPECT_EQ(object[u"k50"]->AsString(), u"replaced");
    EXPECT_EQ(object[u"k98"]->AsInteger(), 7);
    EXPECT_EQ(object[u"k0"]->AsInteger(), 99);
    EXPECT_TRUE(object.ContainsKey(u"k1"));
    EXPECT_FALSE(object.ContainsKey(u"K1"));
    object.Clear();
    EXPECT_EQ(object.Count(), 0u);
    EXPECT_FALSE(object.ContainsKey(u"k1"));
}

TEST_F(LWJsonModelTest, AddingAKeyTwiceFailsAndChangesNothing) {
    LWJsonObject object;
    object.Add(u"a", u"text").Add(u"b", nullptr).Add(u"c", 1.5);
    EXPECT_THROW(object.Add(u"a", 2), Platform::DuplicateKeyError);
    // Key b holds null but still counts as present, so adding it again fails like a key with a
    // value.
    EXPECT_THROW(object.Add(u"b", Text(u"y")), Platform::DuplicateKeyError);
    EXPECT_EQ(object.ToString(), u"{\"a\":\"text\",\"b\":null,\"c\":1.5}");
}

TEST_F(LWJsonModelTest, ArrayRemovesByIdentity) {
    const auto one = std::make_shared<LWJsonValue>(1);
    const auto equalOne = std::make_shared<LWJsonValue>(1);
    const auto two = std::make_shared<LWJsonValue>(2);
    LWJsonArray array(one, two, one);
    array.Add(equalOne, nullptr);
    EXPECT_EQ(array.Count(), 5u);

    // Remove takes out the first entry that is the same node: the leading one goes and the later
    // one stays. The fresh node holding 2 matches nothing, since equal values do not count, so two
    // stays as well.
    array.Remove(one, std::make_shared<LWJsonValue>(2));
    EXPECT_EQ(array.ArrayData(), (std::vector<std::shared_ptr<LWJson>>{two, one, equalOne, nullptr}));
    // A null argument removes a null element. RemoveAt then drops two, leaving a count of 2 and
    // making index 2 the first invalid one.
    array.Remove(nullptr).RemoveAt(0);
    EXPECT_EQ(array.ArrayData(), (std::vector<std::shared_ptr<LWJson>>{one, equalOne}));
    EXPECT_THROW(array.RemoveAt(2), Platform::OutOfRangeError);

    array.SetArrayData({two});
    EXPECT_EQ(array.ToString(), u"[2]");
    array.Clear();
    EXPECT_EQ(array.Count(), 0u);
}

TEST_F(LWJsonModelTest, WritingATreeDeeperThanTheLimitFails) {
    auto root = std::make_shared<LWJsonArray>();
    auto innermost = root;
    // Starting at 1 counts root as the first level, so the chain is MaxDepth arrays long. Each
    // writes one opening and one closing bracket, hence 2 * MaxDepth characters; one more level
    // goes over the limit.
    for (int depth = 1; depth < LWJson::MaxDepth; ++depth) {
        auto next = std::make_shared<LWJsonArray>();
        innermost->Add(next);
        innermost = next;
    }
    EXPECT_EQ(root->ToString().size(), 2u * LWJson::MaxDepth);
    innermost->Add(std::make_shared<LWJsonArray>());
    EXPECT_NE(LwjpMessage([&] { root->ToString(); }).find(u"512"), std::u16string::npos);

    // A container added into itself is caught the same way instead of exhausting the stack.
    auto loop = std::make_shared<LWJsonObject>();
    loop->Add(u"self", loop);
    EXPECT_THROW(loop->ToString(), LWJPException);
    // The object owns itself through its member, so without this Clear its reference count would
    // not reach zero and it would leak.
    loop->Clear();
}

TEST_F(LWJsonModelTest, EscapeConversion) {
    struct Case {
        std::u16string text;
        std::u16string converted;
    };
    // Text is converted in one pass from left to right. Two backslashes become one and are used
    // up, so a following n stays a plain letter; in the first row a third backslash joins the n as
    // a newline. Unknown escapes, Unicode escapes and a lone backslash at the end are kept as they
    // are.
    const std::vector<Case> cases = {
        {u"\\\\\\n", u"\\\n"},
        {u"\\q", u"\\q"},
        {u"a\\r\\t\\n\\b\\f\\\"\\'z", u"a\r\t\n\b\f\"'z"},
        {u"\\/ \\u0041", u"\\/ \\u0041"},
        {u"end\\", u"end\\"},
        {u"\\\\n", u"\\n"},
        {u"\\x\\n", u"\\x\n"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(LWJson::ConvertEscapeCharacters(c.text), c.converted);
    }
    EXPECT_EQ(LWJson::ConvertEscapeCharacterSequence(u"\\t"), u"\t");
    EXPECT_EQ(LWJson::ConvertEscapeCharacterSequence(u"\\v"), u"\\v");
}

TEST_F(LWJsonModelTest, QuoteHelpers) {
    EXPECT_TRUE(LWJson::IsStringQuote(u'\''));
    EXPECT_TRUE(LWJson::IsStringQuote(u'"'));
    EXPECT_FALSE(LWJson::IsStringQuote(u'`'));
    EXPECT_EQ(LWJson::WrapInQuotes(u"a'b"), u"\"a'b\"");
    LWJson::SetCurrentStringMode(StringMode::Mode::SingleQuote);
    EXPECT_EQ(LWJson::WrapInQuotes(u""), u"''");
    EXPECT_EQ(StringMode::SINGLE_QUOTE, u"'");
    EXPECT_EQ(StringMode::DOUBLE_QUOTE, u"\"");
}

TEST_F(LWJsonModelTest, ExceptionCarriesMessageAndCause) {
    const LWJPException plain;
    EXPECT_STREQ(plain.what(), "Exception of type 'LightWeightJsonParser.LWJPException' was thrown.");
    // The message is held as UTF-16 while what() gives it in UTF-8, so the single unit 00E9
    // becomes the two bytes C3 A9.
    const LWJPException withCause(u"outer \u00E9", std::make_exception_ptr(Platform::FormatError("inner")));
    EXPECT_EQ(withCause.Message(), u"outer \u00E9");
    EXPECT_STREQ(withCause.what(), "outer \xC3\xA9");
    EXPECT_STREQ(withCause.Kind(), "LWJPException");
    EXPECT_THROW(std::rethrow_exception(withCause.InnerException()), Platform::FormatError);
    const Platform::Error& base = withCause;
    EXPECT_STREQ(base.Kind(), "LWJPException");
}

} // namespace
} // namespace JsonTest
