/*
 * Checks the reader against whole texts: the tree each gives, the message or error type for bad
 * ones, and the items reported on the way. The reader cuts out a chunk for a value and reads that
 * chunk on its own, so bad nesting shows up as odd chunks or as a read past the end. Describe
 * turns a tree into text that shows the kinds, and reports collects the announced items. Quote
 * mode, failure mode, escape check and handler are static, so a change holds for the parses that
 * follow it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <string>
#include <vector>

#include "JsonTestSupport.h"
#include "Platform/Core/Errors.h"

namespace JsonTest {
namespace {

class LWJsonReaderTest : public JsonFixture {};

struct TreeCase {
    std::u16string text;
    std::u16string tree;
};

// Separators are loose: a colon may be missing or doubled and a comma may trail. Unquoted text
// where a key is expected is skipped, so {a:1} reads as an empty object. When a key repeats, the
// first value stays. A string value closes only at its own kind of quote, and its escapes are kept
// unconverted.
TEST_F(LWJsonReaderTest, TextsReadToTheirTrees) {
    // An unquoted scalar keeps its spelling, so 007 and +5 are Integer with just that text. A
    // whole number that does not fit 32 bits becomes Double: 2147483647 is Integer, 2147483648 is
    // Double. Null with a capital is not null, and a scalar that matches no kind becomes a failure
    // string here.
    const std::vector<TreeCase> cases = {
        {u"  {}  ", u"{}"},
        {u"[]", u"[]"},
        {u"[ ]", u"[]"},
        {u"\u3000\n{'a':1}\u00A0\u2029", u"{a:Integer(1)}"},
        {u"{'a':1,}", u"{a:Integer(1)}"},
        {u"[1,2,]", u"[Integer(1),Integer(2)]"},
        {u"{'a' 1}", u"{a:Integer(1)}"},
        {u"{'a'::1}", u"{a:Integer(1)}"},
        {u"{'a' : \t: 1}", u"{a:Integer(1)}"},
        {u"{a:1}", u"{}"},
        {u"{'a':1, junk 'b':2}", u"{a:Integer(1),b:Integer(2)}"},
        {u"{\"a':1}", u"{a:Integer(1)}"},
        {u"{'k':1,'k':2}", u"{k:Integer(1)}"},
        {u"{\"a\":\"it's\"}", u"{a:String(it's)}"},
        {u"{'a':'x\\'y'}", u"{a:String(x\\'y)}"},
        {u"{'a':'\\\\'b'}", u"{a:String(\\\\'b)}"},
        {u"{'a':'}'}", u"{a:String(})}"},
        {u"{'a':'[{'}", u"{a:String([{)}"},
        {u"{'a':'line\\nbreak'}", u"{a:String(line\\nbreak)}"},
        {u"{'a':{'b':1},'c':[true,'x',null]}", u"{a:{b:Integer(1)},c:[Boolean(true),String(x),null]}"},
        {u"[true,TRUE,12,+5,-0,007,1.5,1e3,NaN,-Infinity,null]",
         u"[Boolean(true),Boolean(TRUE),Integer(12),Integer(+5),Integer(-0),Integer(007),Double(1.5),Double(1e3),"
         u"Double(NaN),Double(-Infinity),null]"},
        {u"[2147483647,-2147483648,2147483648,1.,.5]",
         u"[Integer(2147483647),Integer(-2147483648),Double(2147483648),Double(1.),Double(.5)]"},
        {u"[abc,Null,1e,1e400,1.2.3]",
         u"[String(value_parse_failure(abc)),String(value_parse_failure(Null)),String(value_parse_failure(1e)),"
         u"String(value_parse_failure(1e400)),String(value_parse_failure(1.2.3))]"},
        // Letters and digits of any script belong to a bare value.
        {u"[\u00C4\u00DF,\u0661\u0662]",
         u"[String(value_parse_failure(\u00C4\u00DF)),String(value_parse_failure(\u0661\u0662))]"},
        {u"[1,,2]", u"[Integer(1),String(value_parse_failure(,2))]"},
        {u"[,]", u"[String(value_parse_failure(,))]"},
        {u"[1,null,'x']", u"[Integer(1),null,String(x)]"},
        {u"[[],{},[[1]] ,{'a':[{}]}]", u"[[],{},[[Integer(1)]],{a:[{}]}]"},
        {u"['a\"b',\"c'd\"]", u"[String(a\"b),String(c'd)]"},
        {u"{'\u4E2D\u6587':'\u4F60\u597D'}", u"{\u4E2D\u6587:String(\u4F60\u597D)}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(Describe(LWJson::Parse(c.text)), c.tree);
    }
}

TEST_F(LWJsonReaderTest, FailureModeDecidesAnUntypeableScalar) {
    struct ModeCase {
        FailureMode mode;
        std::u16string tree;
        std::u16string report;
    };
    // The rows give the same text to different modes: the scalar is wrapped in a marker, kept as a
    // plain string, or turned into null. The report shows what went into the tree, not what was
    // read, after one indent step of three spaces.
    const std::vector<ModeCase> cases = {
        {FailureMode::Verbose, u"[String(value_parse_failure(abc))]", u"   \"value_parse_failure(abc)\""},
        {FailureMode::Silent, u"[String(abc)]", u"   \"abc\""},
        {FailureMode::Nullify, u"[null]", u"   null"},
    };
    for (const auto& c : cases) {
        reports.clear();
        LWJson::SetCurrentFailureMode(c.mode);
        EXPECT_EQ(Describe(LWJson::Parse(u"[abc]")), c.tree);
        EXPECT_EQ(reports, std::vector<std::u16string>{c.report});
    }

    LWJson::SetCurrentFailureMode(FailureMode::Exception);
    EXPECT_EQ(LwjpMessage([] { LWJson::Parse(u"{'a':true,'b':abc}"); }), u"Failed to parse value: abc");
    // A quoted abc is already a string, so it does not reach the failure mode even when that mode
    // throws.
    EXPECT_EQ(Describe(LWJson::Parse(u"[1,'abc']")), u"[Integer(1),String(abc)]");
}

struct FailureCase {
    std::u16string text;
    std::u16string message;
};

TEST_F(LWJsonReaderTest, MalformedTextsFailWithTheirMessages) {
    // Positions count from zero. In {'a':1 'b':2} the value 1 stands at 5, and the quote at 7
    // fails because a comma or the closing brace was due, the last index being 12. The window
    // shows two characters on each side, here 5 to 9. Too near the end, only the failing character
    // is shown: in [1 2] the 2 stands at 3, and 3 + 2 runs past the last index 4.
    const std::vector<FailureCase> cases = {
        {u"x{}", u"Invalid initial character of JSON string: \"x\""},
        {u"  'a'", u"Invalid initial character of JSON string: \"'\""},
        {u"[1] x",
         u"Invalid starting/ending character provided for parsing by LWJsonArray:Starting=\"[\" Ending=\"x\""},
        {u"{'a':1",
         u"Invalid starting/ending character provided for parsing by LWJsonObject:Starting=\"{\" Ending=\"1\""},
        {u"{", u"Invalid starting/ending character provided for parsing by LWJsonObject:Starting=\"{\" Ending=\"{\""},
        {u"{'a':1}}",
         u"Parsing from JSON failed. Expected final character of object but this is not the case! "
         u"(final index = 7, current index = 6, failed char = }) (current index = [}])"},
        {u"{'a':1 'b':2}",
         u"Parsing from JSON failed. Expected final character of object but this is not the case! "
         u"(final index = 12, current index = 7, failed char = ') (current index = [1 'b'])"},
        {u"{'a}b':1}",
         u"Parsing from JSON failed. Expected final character of object but this is not the case! "
         u"(final index = 8, current index = 3, failed char = }) (current index = ['a}b'])"},
        // Fewer than two characters before the failing one: the window starts at the text's start.
        {u"{}xxxxx}",
         u"Parsing from JSON failed. Expected final character of object but this is not the case! "
         u"(final index = 7, current index = 1, failed char = }) (current index = [{}xx])"},
        {u"[1 2]",
         u"Parsing from JSON failed. Expected final character of array but this is not the case! "
         u"(final index = 4, current index = 3) (current index = '2')"},
        {u"[1 2,3,4,5]",
         u"Parsing from JSON failed. Expected final character of array but this is not the case! "
         u"(final index = 10, current index = 3) (current index = 1 '2',3)"},
        {u"[]xxxxx]",
         u"Parsing from JSON failed. Expected final character of array but this is not the case! "
         u"(final index = 7, current index = 1) (current index = [']'xx)"},
        // Messages quote the innermost object's own text.
        {u"{'x':{'a':'}'}}",
         u"Failed to chunk the provided string - no appropriate closing character found. "
         u"String provided: '{'a':'}'. Starting char: '''"},
        {u"{'a':'x}",
         u"Failed to chunk the provided string - no appropriate closing character found. "
         u"String provided: '{'a':'x}'. Starting char: '''"},
        {u"{'a'}",
         u"Failed to chunk the provided string - no appropriate closing character found. "
         u"String provided: '{'a'}'. Starting char: '}'"},
        {u"['x\\']",
         u"Failed to chunk the provided string - no appropriate closing character found. "
         u"String provided: '['x\\']'. Starting char: '''"},
        {u"{'a':[1 2]}",
         u"Parsing from JSON failed. Expected final character of array but this is not the case! "
         u"(final index = 4, current index = 3) (current index = '2')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(LwjpMessage([&] { LWJson::Parse(c.text); }), c.message);
    }
}

TEST_F(LWJsonReaderTest, ReadingPastEitherEndIsAnOutOfRangeError) {
    // The blank texts have no first character to read. The others start and end with a matching
    // pair yet leave a bracket open: in {'a':[1} the search for ] runs off the text, and in [[1]
    // the only ] closes the inner array, so the outer one is read past its end.
    for (const std::u16string text : {u"", u"  \n\t", u"{'a':[1}", u"{'a':{}", u"[[1]", u"[1,[2]", u"{'a':{'b':1}"}) {
        SCOPED_TRACE(Utf8(text));
        EXPECT_THROW(LWJson::Parse(text), Platform::OutOfRangeError);
    }
}

TEST_F(LWJsonReaderTest, NestingBeyondTheDepthLimitFailsNamingIt) {
    const auto nested = [](int depth) { return std::u16string(depth, u'[') + std::u16string(depth, u']'); };
    const auto atLimit = LWJson::Parse(nested(LWJson::MaxDepth));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->ToString(), nested(LWJson::MaxDepth));

    // One level over checks the boundary; 20000 checks that a far deeper text also ends in the
    // limit's error and not in an exhausted stack.
    for (int depth : {LWJson::MaxDepth + 1, 20000}) {
        const std::u16string message = LwjpMessage([&] { LWJson::Parse(nested(depth)); });
        EXPECT_NE(message.find(u"512"), std::u16string::npos) << Utf8(message);
    }
    std::u16string objects;
    for (int i = 0; i < 1000; ++i) {
        objects += u"{'a':";
    }
    objects += u"1" + std::u16string(1000, u'}');
    EXPECT_NE(LwjpMessage([&] { LWJson::Parse(objects); }).find(u"512"), std::u16string::npos);
}

TEST_F(LWJsonReaderTest, ReportsKeysAndScalarsIndentedByDepthInDocumentOrder) {
    // An object reports its keys at its own indent and a scalar value one step of three spaces
    // deeper; an array reports its elements one step below itself. So c stands at 0, its array
    // counts as 3, and the elements come at 6. Containers get no line of their own.
    LWJson::Parse(u"{'a':{'b':1},'c':[true,'x',null]}");
    EXPECT_EQ(
        reports,
        (std::vector<std::u16string>{u"a", u"   b", u"      1", u"c", u"      true", u"      \"x\"", u"      null"}));

    reports.clear();
    LWJson::Parse(u"[1,null,'x']");
    EXPECT_EQ(reports, (std::vector<std::u16string>{u"   1", u"   null", u"   \"x\""}));

    reports.clear();
    LWJson::SetCurrentStringMode(StringMode::Mode::SingleQuote);
    LWJson::Parse(u"[1,null,\"x\"]");
    EXPECT_EQ(reports, (std::vector<std::u16string>{u"   1", u"   null", u"   'x'"}));

    // The later duplicate is read and reported all the same.
    reports.clear();
    LWJson::Parse(u"{'k':1,'k':2}");
    EXPECT_EQ(reports, (std::vector<std::u16string>{u"k", u"   1", u"k", u"   2"}));
}

TEST_F(LWJsonReaderTest, ReportsBeforeAFailureHaveArrived) {
    // The brackets match, so the array is entered and 2 is reported before the string without a
    // closing quote throws. Reports already sent are not taken back.
    EXPECT_THROW(LWJson::Parse(u"{'a':1,'b':[2,'x]}"), LWJPException);
    EXPECT_EQ(reports, (std::vector<std::u16string>{u"a", u"   1", u"b", u"      2"}));
}

TEST_F(LWJsonReaderTest, ParsingLeavesTheSettingsAlone) {
    LWJson::SetCurrentStringMode(StringMode::Mode::SingleQuote);
    LWJson::SetCurrentFailureMode(FailureMode::Silent);
    LWJson::Parse(u"{'a':[1,x]}");
    // The missing brace makes this parse throw, so the settings are checked after a failure as
    // well as after a success.
    EXPECT_THROW(LWJson::Parse(u"{'a':[1,x]"), LWJPException);
    EXPECT_EQ(LWJson::CurrentStringMode(), StringMode::Mode::SingleQuote);
    EXPECT_EQ(LWJson::CurrentFailureMode(), FailureMode::Silent);
    EXPECT_TRUE(LWJson::CheckEscapedCharacters());
}

TEST_F(LWJsonReaderTest, AClearedHandlerReceivesNothingAndBreaksNothing) {
    LWJson::OnItemParsed = nullptr;
    EXPECT_EQ(Describe(LWJson::Parse(u"{'a':[1,x]}")), u"{a:[Integer(1),String(value_parse_failure(x))]}");
}

TEST_F(LWJsonReaderTest, EscapesSurviveAReadAndAWrite) {
    LWJson::SetCurrentStringMode(StringMode::Mode::SingleQuote);
    // The text must come back unchanged: escapes are not decoded on reading, and scalars keep
    // spellings such as 1.50 and True. The mode set above matters because the text uses single
    // quotes.
    const std::u16string text = u"{'a':'x\\'y','b':['\\n\\t',1.50,True]}";
    const auto root = LWJson::Parse(text);
    EXPECT_EQ(root->AsObject()[u"a"]->AsString(), u"x\\'y");
    EXPECT_EQ(root->ToString(), text);
}

TEST_F(LWJsonReaderTest, WithoutTheEscapeCheckTheFirstMatchingQuoteCloses) {
    // With the check on, the backslash hides the quote after it and the string has no end. With it
    // off, that quote closes the string and the backslash stays as its last character.
    const std::u16string text = u"{'a':'x\\'}";
    EXPECT_NE(LwjpMessage([&] { LWJson::Parse(text); }).find(u"Failed to chunk"), std::u16string::npos);
    LWJson::SetCheckEscapedCharacters(false);
    EXPECT_EQ(Describe(LWJson::Parse(text)), u"{a:String(x\\)}");
}

TEST_F(LWJsonReaderTest, ChunkersCutValuesFromTheirStart) {
    // Among the indexes used below, 5 is the opening square bracket, 8 the inner brace, 23 the
    // quote before d and 33 the minus sign.
    const std::u16string text = u"{'a':[1,{'b':'}'}],'c':'d\\'e' ,f:-1.5e3}";
    // Only brackets of the opening kind are counted, so the unequal braces inside do not end this
    // chunk.
    EXPECT_EQ(LWJson::Chunk(text, 5), u"[1,{'b':'}'}]");
    // Quotes do not hide brackets from the block chunker.
    EXPECT_EQ(LWJson::Chunk(text, 8), u"{'b':'}");
    EXPECT_EQ(LWJson::Chunk(text, 23), u"'d\\'e'");
    EXPECT_EQ(LWJson::Chunk(text, 33), u"-1.5e3");
    EXPECT_EQ(LWJson::ChunkValue(text, 2), u"a");
    EXPECT_EQ(LWJson::ChunkBlock(u"[']',1]]", 0), u"[']");

    EXPECT_EQ(LwjpMessage([&] { LWJson::ChunkBlock(text, 1); }),
              u"Invalid opening character of JSON object/array: \"'\"\n"
              u"Please provide a start index that corresponds to the opening of an object/array.");
    EXPECT_THROW(LWJson::Chunk(text, -1), Platform::OutOfRangeError);
    EXPECT_THROW(LWJson::Chunk(text, static_cast<int>(text.size())), Platform::OutOfRangeError);
    EXPECT_THROW(LWJson::ChunkBlock(u"[[]", 0), Platform::OutOfRangeError);
}

TEST_F(LWJsonReaderTest, ParseChunkBuildsOneNode) {
    // ParseChunk puts its result into the first argument, not into the node it is called on. That
    // argument starts non-null so that a null result can be seen.
    const LWJsonValue any;
    std::shared_ptr<LWJson> node = std::make_shared<LWJsonValue>();
    any.ParseChunk(node, u"null");
    EXPECT_EQ(node, nullptr);
    // The third argument is a prefix for the reports. Key a follows it by one indent step, its
    // array counts as two and the element as three, hence the nine spaces.
    any.ParseChunk(node, u"{'a':[x]}", u">");
    EXPECT_EQ(Describe(node), u"{a:[String(value_parse_failure(x))]}");
    EXPECT_EQ(reports, (std::vector<std::u16string>{u"   null", u">   a", u">         \"value_parse_failure(x)\""}));

    EXPECT_THROW(any.ParseChunk(node, u""), Platform::OutOfRangeError);
    EXPECT_THROW(any.ParseChunk(node, u"'"), Platform::OutOfRangeError);
}

TEST_F(LWJsonReaderTest, ObjectAndArrayParseReplaceWhatTheyHeldOnlyOnSuccess) {
    LWJsonObject object;
    object.Add(u"old", 1);
    object.Parse(u"{'new':2}");
    EXPECT_EQ(object.ToString(), u"{\"new\":2}");

    LWJsonArray array(std::make_shared<LWJsonValue>(1));
    array.Parse(u"[2]");
    EXPECT_EQ(array.ToString(), u"[2]");
    EXPECT_EQ(LwjpMessage([&] { array.Parse(u"{}"); }),
              u"Invalid starting/ending character provided for parsing by LWJsonArray:Starting=\"{\" Ending=\"}\"");

    // A text that fails part-way leaves the node as it was.
    EXPECT_THROW(object.Parse(u"{'a':1,'b':[}"), Platform::OutOfRangeError);
    // Here 3 and 4 have been read when the stray 5 throws, so new elements must not reach the
    // array before the whole text is accepted.
    EXPECT_THROW(array.Parse(u"[3,4 5]"), LWJPException);
    EXPECT_EQ(object.ToString(), u"{\"new\":2}");
    EXPECT_EQ(array.ToString(), u"[2]");
}

TEST_F(LWJsonReaderTest, MessagesWithUnpairedSurrogatesStillReadAsUtf8) {
    try {
        // A lone high surrogate has no UTF-8 form. Message() keeps the unit as it is, while what()
        // puts the replacement character U+FFFD there, the bytes EF BF BD.
        LWJson::Parse(std::u16string(1, char16_t(0xD800)) + u"{}");
        FAIL() << "no error";
    } catch (const LWJPException& e) {
        EXPECT_EQ(e.Message(),
                  u"Invalid initial character of JSON string: \"" + std::u16string(1, char16_t(0xD800)) + u"\"");
        EXPECT_STREQ(e.what(), "Invalid initial character of JSON string: \"\xEF\xBF\xBD\"");
    }
}

// A decimal comma in the process locale must change nothing.
class CommaDecimalPoint : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character is the number 3, the group size: a stream using this locale would write 1000
    // as 1.000.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(LWJsonReaderTest, NumbersIgnoreTheProcessLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint));
    // A locale built from a facet has no name, so making it global leaves the C library's locale
    // alone; that one is set here. The call returns null where de_DE.UTF-8 is not installed, and
    // the test then runs with the C++ locale alone.
    const bool cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const auto root = LWJson::Parse(u"[1.5,2,1e3]");
    const double half = LWJsonValue(u"0.5").AsDouble();
    const std::u16string written = LWJsonValue(2.5).Value();
    // Both locales are put back before the checks, so that failure output and later tests do not
    // run with the comma.
    std::locale::global(previous);
    if (cLocale) {
        std::setlocale(LC_NUMERIC, "C");
    }
    EXPECT_EQ(Describe(root), u"[Double(1.5),Integer(2),Double(1e3)]");
    EXPECT_EQ(half, 0.5);
    EXPECT_EQ(written, u"2.5");
}

} // namespace
} // namespace JsonTest
