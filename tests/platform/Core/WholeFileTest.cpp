/*
 * Writes files of several sizes and reads them back whole, including empty text, embedded NUL
 * bytes and a 300000-byte block.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform/Core/WholeFile.h"
#include "platform/TestScene.h"

namespace {

TEST(WholeFile, AFileIsReadWholeWithEveryByte) {
    TestScene::TempAssets folder;
    std::string big(300000, 'x');
    big[0] = '\0';
    big[150000] = '\xFF';
    const std::string cases[] = {"", "one line\n", std::string("nul\0inside", 11), big};
    for (const std::string& text : cases) {
        folder.Write("Whole.bytes", text);
        EXPECT_EQ(Platform::WholeFile::Read(folder.Root() + "/Whole.bytes"), text) << text.size() << " bytes";
    }
    // A missing file gives no value at all, which keeps it distinct from an empty file, read as an
    // empty string.
    EXPECT_EQ(Platform::WholeFile::Read(folder.Root() + "/Missing.bytes"), std::nullopt);
}

} // namespace
