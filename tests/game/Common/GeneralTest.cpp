/*
 * Checks the general helpers against fixed results: the order in which grid cells are listed,
 * Base64 and XOR coding, and the application's name, folders and file reading. The coding tests
 * build on one another, since the XOR results are compared with Base64 text made by the helper
 * that an earlier test pins to literal strings. The folder test depends on process-wide state and
 * on the order of its calls, so it boots the headless platform first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Scripts/Common/General.h"

using Platform::Vector2Int;
using Quorvane::General;

namespace {
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
} // namespace

TEST(General, RadialFillListRunsFromTheMiddleOutwards) {
    // After the middle cell, the cells run by falling x and, within one x, by falling y. The three
    // centres give the same list, so the order comes from the grid's size and not from that
    // argument.
    const std::vector<Vector2Int> expected{{1, 1}, {2, 2}, {2, 1}, {2, 0}, {1, 2}, {1, 0}, {0, 2}, {0, 1}, {0, 0}};
    for (Vector2Int center : {Vector2Int{0, 0}, Vector2Int{2, 2}, Vector2Int{-5, 9}})
        EXPECT_EQ(General::CreateArrayRadialFillList(3, 3, center, 0), expected);

    // Rows below the start row are left out.
    const std::vector<Vector2Int> upper{{1, 1}, {2, 2}, {2, 1}, {1, 2}, {0, 2}, {0, 1}};
    EXPECT_EQ(General::CreateArrayRadialFillList(3, 3, {}, 1), upper);

    // 10 x 10: the middle cell has value 7, above the first ring looked at (6).
    const auto list = General::CreateArrayRadialFillList(10, 10, {}, 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), Vector2Int{5, 5}), 0);
    EXPECT_EQ((std::vector<Vector2Int>(list.begin(), list.begin() + 4)),
              (std::vector<Vector2Int>{{6, 5}, {5, 6}, {5, 4}, {4, 5}}));
    EXPECT_EQ(std::count(list.begin(), list.end(), Vector2Int{0, 0}), 1);

    EXPECT_TRUE(General::CreateArrayRadialFillList(0, 4, {}, 0).empty());
    EXPECT_THROW(General::CreateArrayRadialFillList(3, 3, {}, -1), Platform::OutOfRangeError);
    // A negative width is an OverflowError, unlike the negative start row above, and a width of
    // zero gives an empty list.
    EXPECT_THROW(General::CreateArrayRadialFillList(-1, 3, {}, 0), Platform::OverflowError);
}

TEST(General, Base64FollowsTheStandardAlphabet) {
    struct Case {
        std::string plain, coded;
    };
    // The lengths cover no, one and two padding marks. The last row reaches the two signs of the
    // alphabet: FB FF splits into the six-bit values 62, 63 and 60, which are '+', '/' and '8'.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"foobar", "Zm9vYmFy"},
                          {"\xFB\xFF", "+/8="}};
    for (const Case& c : cases) {
        EXPECT_EQ(General::Base64Encoding(Bytes(c.plain)), c.coded);
        EXPECT_EQ(General::Base64Decoding(c.coded), Bytes(c.plain)) << c.coded;
    }
    // Outside the alphabet reads as 0; what trails the last whole group is ignored.
    EXPECT_EQ(General::Base64Decoding("Zm9v!!!!"), (std::vector<std::uint8_t>{'f', 'o', 'o', 0, 0, 0}));
    // Six characters hold one whole group, "Zm9v"; the remaining "Ym" yields no byte.
    EXPECT_EQ(General::Base64Decoding("Zm9vYm"), Bytes("foo"));
    // One to three characters without a whole group are an error, although the empty text decodes
    // to no bytes.
    for (const char* tooShort : {"Z", "Zm", "Zm="})
        EXPECT_THROW(General::Base64Decoding(tooShort), Platform::OutOfRangeError);
}

TEST(General, XorCodecRoundTripsAndNeedsAKey) {
    EXPECT_EQ(General::XOREncrypt("AB", "\x01"), General::Base64Encoding({'A' ^ 1, 'B' ^ 1}));
    for (const std::string text : {"", "hello", "Grüße, 棒人間"})
        EXPECT_EQ(General::XORDecrypt(General::XOREncrypt(text, "kéy"), "kéy"), text);
    // The key repeats, one code unit per byte.
    EXPECT_EQ(General::XOREncrypt("abc", "xy"), General::Base64Encoding({'a' ^ 'x', 'b' ^ 'y', 'c' ^ 'x'}));
    // Bytes that are not UTF-8 decode as replacement characters.
    EXPECT_EQ(General::XORDecrypt(General::Base64Encoding({0xFF ^ 'k', 'A' ^ 'k'}), "k"),
              "\xEF\xBF\xBD"
              "A");
    EXPECT_THROW(General::XOREncrypt("x", ""), Platform::OutOfRangeError);
    // "eA==" is valid Base64 for "x", so the empty key alone causes the error.
    EXPECT_THROW(General::XORDecrypt("eA==", ""), Platform::OutOfRangeError);
}

TEST(General, AppNameFoldersAndFiles) {
    Platform::Headless::Boot(); // a fresh start, whatever ran before in this process
    EXPECT_EQ(General::AppName(), "");
    General::SetAppName("QVRLUD1");
    EXPECT_EQ(General::AppName(), "QVRLUD1");
    // This has to come before GetContentPath, because after that call the same question is
    // answered with an empty path.
    EXPECT_FALSE(General::GetSavePath().empty()); // before the content path is taken
    const std::string content = General::GetContentPath();
    EXPECT_EQ(content.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(content));
    EXPECT_EQ(General::GetSavePath(), ""); // nothing sets the save folder
    // Sorting goes by character code, so capitals come before small letters.
    EXPECT_EQ(General::SortString(u"cabBA"), u"ABabc");
    EXPECT_THROW(General::ReadAllFileText("/nonexistent/file.txt"), Platform::IOError);
    EXPECT_NE(General::ReadAllFileText(std::string(STICKMAN_SOURCE_DIR) + "/Assets/Resources/Languages.json")
                  .find("\"English\""),
              std::string::npos);
}
