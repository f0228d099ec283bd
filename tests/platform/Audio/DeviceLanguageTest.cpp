/*
 * Checks how a POSIX locale string becomes a language name, and which environment variable
 * supplies that string. LC_ALL goes before LC_MESSAGES, and that before LANG. The tests change the
 * environment of the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Services/DeviceLanguage.h"

using Platform::DeviceLanguage;

TEST(DeviceLanguage, NamesLocales) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // The encoding after the dot does not matter. The region does for Chinese, where CN means
    // simplified, TW and HK traditional, and no region plain Chinese.
    const Case cases[] = {
        {"de_DE.UTF-8", "German"},
        {"en_US", "English"},
        {"fr", "French"},
        {"pt_BR", "Portuguese"},
        {"pt_PT.UTF-8", "Portuguese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK.Big5", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"ja_JP.eucJP", "Japanese"},
        {"nb_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"he_IL", "Hebrew"},
        {"tr_TR.UTF-8", "Turkish"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.name) << c.locale;
}

TEST(DeviceLanguage, TakesTheFirstVariableSet) {
    // Drops a name fixed earlier, which would hide the variables.
    DeviceLanguage::ResetForTests();
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "", 1);
    ::unsetenv("LC_ALL");
    // LC_MESSAGES is set but empty, which counts as not set, so LANG decides.
    EXPECT_EQ(DeviceLanguage::Name(), "French");
    ::setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    // The variables are read anew, with no reset in between.
    EXPECT_EQ(DeviceLanguage::Name(), "Russian");
    ::setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(DeviceLanguage::Name(), "Italian");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    EXPECT_EQ(DeviceLanguage::Name(), "Unknown");
}

TEST(DeviceLanguage, TestsCanFixIt) {
    ::setenv("LC_ALL", "de_DE", 1);
    DeviceLanguage::SetForTests("Japanese");
    EXPECT_EQ(DeviceLanguage::Name(), "Japanese");
    DeviceLanguage::ResetForTests();
    EXPECT_EQ(DeviceLanguage::Name(), "German");
}
