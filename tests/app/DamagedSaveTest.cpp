/*
 * Runs the real program on save folders and language files that have been spoiled on purpose, and
 * compares its exit status, its whole standard output and error, and the files it leaves. The
 * first test is a table: each case damages a fresh save folder, the program starts and quits, and
 * the case says which message is printed, whether the defaults are saved and which bytes must
 * survive. Where the run saves, a second start must be silent. The other two tests cover a save
 * reached through a link, and a sentence table that is broken while the player's save is sound.
 */
#include "app/ProgramRun.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

using namespace ProgramRun;
namespace fs = std::filesystem;

namespace {

// Four entries of key, kind and value, all joined by '#'. Text appended to it therefore begins the
// fifth entry, which is why the messages below speak of entry 5.
const std::string Progress = "Version#Int32#1#Level#Int32#42#Score#Int32#9000#RemoveAds#Boolean#True";

// The stream is a temporary, so it is closed at the end of the statement and the bytes are in the
// file before the program is started.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
// The preferences file is a JSON object whose "Save" member holds the whole entry text as one
// string; dump() adds the escapes that the text needs.
std::string Stores(const std::string& save) { return nlohmann::json{{"Save", save}}.dump(); }

// Every "{dir}" in `text` replaced by the test's folder.
std::string Expand(std::string text, const fs::path& folder) {
    // Five is the length of "{dir}". Each search begins again at the front of the text, so the
    // loop ends only because the folder's own path does not contain the mark.
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, folder.string());
    return text;
}

// `copy` is a path from the test's folder.
std::string SettingsKept(const std::string& problem, const std::string& copy) {
    // Keeps "{dir}" as a mark, because this function does not know the test's folder; the test
    // puts the path in with Expand just before it compares.
    return "settings: the stored settings do not load (" + problem + "); kept as '{dir}/" + copy +
        "'; starting from the first-start settings\n";
}

// Begins with the full stop that ends the sentence before it, so a case appends it straight to the
// cause, such as "Permission denied".
const std::string InMemoryOnly = ". It is left as it is; this run keeps its settings in memory and saves nothing.\n";

// A save folder as a player's machine can have it, through start-up and the
// save on quit. What each case must show: the old data where the player can
// recover it (`kept`), one clear message (all of standard error) and a game
// that starts.
struct Case {
    // Shown by SCOPED_TRACE with each failure, so that a failed check in the shared loop can be
    // told apart by case.
    const char* what;
    // Called with the empty save folder before the program starts; its parent is the test's
    // folder.
    std::function<void(const fs::path& save)> damage;
    // Compared with the whole of standard error after "{dir}" is replaced, so it needs its closing
    // newline and leaves no room for a second message.
    std::string message;
    // The quit save writes the first-start settings; else the preferences
    // path is left as it was.
    bool saves;
    // Files (from the test's folder) and the bytes they hold after the run.
    std::vector<std::pair<std::string, std::string>> kept;
    // For what bytes alone cannot show, such as a link or a FIFO. Left empty it is skipped. It
    // runs after the first start, once the folder's rights are back.
    std::function<void(const fs::path& save)> check = nullptr;
};

// The preferences file holding `save`, left in a folder the program cannot write.
std::function<void(const fs::path&)> ReadOnly(const std::string& bytes) {
    // The file is written first, as nothing can be created once the folder's write right is gone.
    // Read and execute remain, so the program can still list the folder and open the file, but can
    // neither rename it nor put a copy beside it. The bytes are captured by value because the
    // function outlives this call.
    return [bytes](const fs::path& save) {
        WriteFile(save / "preferences", bytes);
        fs::permissions(save, fs::perms::owner_read | fs::perms::owner_exec);
    };
}

std::function<void(const fs::path&)> Storing(const std::string& bytes) {
    return [bytes](const fs::path& save) { WriteFile(save / "preferences", bytes); };
}

// symlink_status looks at the entry itself, so a link that leads to a file of the wanted type does
// not pass for one.
void ExpectType(const fs::path& path, fs::file_type type) { EXPECT_EQ(fs::symlink_status(path).type(), type); }

TEST_F(ProgramTest, ADamagedSaveIsKeptToldOnceAndTheGameStarts) {
    const std::string badNumber = Stores(Progress + "#Coins#Int32#12x");
    const std::string notJson = "{\"Save\": \"Version#Int32#1#Level#Int32#42";
    // A stored text the game cannot use, copied aside before the defaults are saved over it.
    const auto unusable = [](const char* what, const std::string& entry, const std::string& problem) {
        // The same bytes are stored before the run and expected in the copy after it, so the copy
        // must be exact and not a repaired or rewritten text.
        const std::string bytes = Stores(Progress + entry);
        return Case{what,
                    Storing(bytes),
                    SettingsKept(problem, "save/preferences.unreadable"),
                    true,
                    {{"save/preferences.unreadable", bytes}}};
    };
    // Each unusable text breaks one rule in the fifth entry, or by it. A lone "#" opens an entry
    // with an empty key, hence (""); 2147483648 is one more than the largest Int32, 2147483647.
    // The cases after them change the surroundings instead: what stands at the preferences path,
    // and what the rights allow.
    const Case cases[] = {
        unusable("an entry that does not read", "#Coins#Int32#12x",
                 "entry 5 (\"Coins\"): \"12x\" does not read as Int32"),
        unusable("a type name of no kind", "#Coins#Int64#12", "entry 5 (\"Coins\") names no kind: \"Int64\""),
        unusable("a trailing separator", "#", "the text ends inside entry 5 (\"\")"),
        unusable("a key twice", "#Level#Int32#43", "entry 5 (\"Level\") repeats its key"),
        unusable("a number beyond its kind", "#Coins#Int32#2147483648",
                 "entry 5 (\"Coins\"): \"2147483648\" does not read as Int32"),
        unusable("a volume of another kind", "#SoundVolume#String#loud",
                 "\"SoundVolume\" holds a String, not a Single"),
        {"a second damage beside a kept copy",
         [&](const fs::path& save) {
             // The name for the copy is already taken. The earlier copy must keep its bytes, so
             // the new one is expected under the same name with "-2".
             WriteFile(save / "preferences.unreadable", "the first damage");
             WriteFile(save / "preferences", badNumber);
         },
         SettingsKept("entry 5 (\"Coins\"): \"12x\" does not read as Int32", "save/preferences.unreadable-2"),
         true,
         {{"save/preferences.unreadable", "the first damage"}, {"save/preferences.unreadable-2", badNumber}}},
        {"a file that is no preferences file",
         Storing(notJson),
         "preferences: '{dir}/save/preferences' is not a preferences file; kept as "
         "'{dir}/save/preferences.unreadable', "
         "starting without stored values\n",
         true,
         {{"save/preferences.unreadable", notJson}}},
        {"a link to a damaged file elsewhere",
         [&](const fs::path& save) {
             // The link's text is relative and is resolved from the folder that holds the link:
             // from save, "../synced/prefs.json" leads to synced beside it. The copy is expected
             // next to the target, in synced, not next to the link.
             fs::create_directories(save.parent_path() / "synced");
             WriteFile(save.parent_path() / "synced" / "prefs.json", badNumber);
             fs::create_symlink("../synced/prefs.json", save / "preferences");
         },
         SettingsKept("entry 5 (\"Coins\"): \"12x\" does not read as Int32", "synced/prefs.json.unreadable"),
         true,
         {{"synced/prefs.json.unreadable", badNumber}},
         [](const fs::path& save) {
             // read_symlink returns the text of the link as it was written, so this also fails if
             // the link is replaced by an absolute one.
             EXPECT_EQ(fs::read_symlink(save / "preferences"), "../synced/prefs.json") << "the link stays";
             EXPECT_FALSE(fs::exists(save / "save/preferences.unreadable"));
         }},
        {"a FIFO",
         [](const fs::path& save) { ASSERT_EQ(mkfifo((save / "preferences").c_str(), 0644), 0); },
         "preferences: The preferences file '{dir}/save/preferences' is a FIFO, not a regular file" + InMemoryOnly,
         false,
         {},
         [](const fs::path& save) { ExpectType(save / "preferences", fs::file_type::fifo); }},
        {"a folder",
         [](const fs::path& save) { fs::create_directories(save / "preferences" / "inside"); },
         "preferences: The preferences file '{dir}/save/preferences' is a folder, not a regular file" + InMemoryOnly,
         false,
         {},
         [](const fs::path& save) { EXPECT_TRUE(fs::is_directory(save / "preferences" / "inside")); }},
        {"a file the player cannot read",
         [&](const fs::path& save) {
             // The content is sound; only the rights stand in the way. The file must therefore
             // come through unchanged, and it has to be written before its rights are taken.
             WriteFile(save / "preferences", Stores(Progress));
             fs::permissions(save / "preferences", fs::perms::none);
         },
         "preferences: Cannot open the preferences file '{dir}/save/preferences': Permission denied" + InMemoryOnly,
         false,
         {{"save/preferences", Stores(Progress)}}},
        {"no preferences file in a read-only folder",
         ReadOnly(notJson),
         "preferences: The preferences file '{dir}/save/preferences' is not a preferences file and cannot be moved "
         "aside to '{dir}/save/preferences.unreadable': Permission denied" +
             InMemoryOnly,
         false,
         {{"save/preferences", notJson}}},
        {"damaged settings in a read-only folder",
         ReadOnly(badNumber),
         "settings: the stored settings do not load (entry 5 (\"Coins\"): \"12x\" does not read as Int32). Cannot keep "
         "a copy of the preferences file '{dir}/save/preferences' as '{dir}/save/preferences.unreadable': Permission "
         "denied. The file is left as it is; this run starts from the first-start settings and saves nothing.\n",
         false,
         {{"save/preferences", badNumber}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path save = dir / "save";
        // The link case leaves this folder behind with its target and the kept copy; a missing
        // folder is no error here.
        fs::remove_all(dir / "synced");
        // A folder without its write right could not be emptied by remove_all, so the rights come
        // first. The first round has no folder yet, and fs::permissions throws for a missing path.
        if (fs::exists(save)) fs::permissions(save, fs::perms::owner_all);
        fs::remove_all(save);
        fs::create_directories(save);
        // Last step before the start: the folder must be new and empty here, as each damage
        // creates its files from nothing.
        c.damage(save);

        // Opening a FIFO for reading can block until a writer comes. With the limit of 30 seconds
        // such a hang shows as status -9, the negated SIGKILL, and the remaining cases still run.
        Result r = WaitAtMost(Start({"--headless", "--frames", "30", "--save-dir", save.string()}), 30);
        // Every damage in the table is survivable, so the run must end with 0 and print the same
        // scenes as a first start.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, RunOutput(30));
        EXPECT_EQ(r.err, Expand(c.message, dir));
        // Rights back, for a test that does not run as root to read what is kept.
        fs::permissions(save, fs::perms::owner_all, fs::perm_options::add);
        // Only a regular file gets its rights back. fs::permissions would follow a link to its
        // target, and a FIFO or a folder is to be left to the case's own check.
        if (fs::symlink_status(save / "preferences").type() == fs::file_type::regular)
            fs::permissions(save / "preferences", fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add);
        // The names are relative to the test's folder and not to save, as the link case keeps its
        // copy in synced.
        for (const auto& [file, bytes] : c.kept) EXPECT_EQ(ReadFile(dir / file), bytes) << file;
        if (c.check) c.check(save);
        // Without a quit save the damage is still in place, so a second start would report it
        // again; the checks below hold only for the cases that saved.
        if (!c.saves) continue;
        // Reads through a link if there is one, so in the link case this shows that the defaults
        // arrived in the target.
        EXPECT_EQ(Stored(save), FirstRunSave);

        // The next start finds that save and has nothing to say.
        Result next = WaitAtMost(Start({"--headless", "--frames", "3", "--save-dir", save.string()}), 30);
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(next.err, "");
        // The level is still 1 and its play count has gone from 1 to 2, so the text ends
        // "#LastPlayedLevel#Int32#1#PlayCount#Int32#2#AdManager_Counter#Single#75". A second reset
        // to the defaults would give a count of 1 again.
        EXPECT_EQ(Stored(save), FirstStartDefaults + LevelStartSave(1, 2) + "#AdManager_Counter#Single#75");
        // Checked once more, since the second start and its save must not replace or remove the
        // copies either.
        for (const auto& [file, bytes] : c.kept) EXPECT_EQ(ReadFile(dir / file), bytes) << file;
    }
}

TEST_F(ProgramTest, ALinkedSaveIsWrittenThroughToItsTarget) {
    const fs::path save = dir / "save";
    const fs::path target = dir / "synced" / "prefs.json";
    fs::create_directories(save);
    fs::create_directories(target.parent_path());
    // Only two entries are stored. The expected text below goes straight from Level to the pin, so
    // the entries that are missing must not be filled in by the save.
    WriteFile(target, Stores("Version#Int32#1#Level#Int32#6"));
    fs::create_symlink(target, save / "preferences");

    Result r = Run({"--headless", "--frames", "30", "--save-dir", save.string()});
    // Fatal, because the checks that follow parse what the run has written.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::is_symlink(save / "preferences"));
    EXPECT_EQ(fs::read_symlink(save / "preferences"), target);
    // Level 6 is started and pinned; from it on the ad counter counts down.
    const std::string stored = nlohmann::json::parse(ReadFile(target)).at("Save");
    // Searching backwards from position 0 can match only at the front, so this is a test for a
    // prefix. The counter is fixed only to a first digit 7: it has left 75 by an amount that
    // depends on the run, and 74.5 would do as well as 73.
    EXPECT_EQ(stored.rfind("Version#Int32#1#Level#Int32#6" + LevelStartSave(6, 1) + "#AdManager_Counter#Single#7", 0),
              0u)
        << stored;
    // The one entry is the link itself; a temporary file or a copy left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(save), fs::directory_iterator()), 1) << "nothing else in the folder";
}

TEST_F(ProgramTest, ABrokenSentenceTableIsOneErrorNamingWhatIsWrongAndTheGameStillStarts) {
    const fs::path assets = dir / "Assets";
    // The cases overwrite the language file, so they work on a copy of the whole asset tree.
    fs::copy(fs::path(STICKMAN_SOURCE_DIR) / "Assets", assets, fs::copy_options::recursive);
    const fs::path json = assets / "Resources" / "Languages.json";
    const fs::path txt = assets / "Resources" / "Languages.txt";
    const std::string shipped = ReadFile(json);
    const std::string file = "'" + json.string() + "'";
    // The English sentences but the one only the settings screen reads.
    nlohmann::json english = nlohmann::json::parse(shipped).at("English");
    // With this sentence gone, start-up passes and the error comes from the screen that reads it,
    // which is why that case names an object's path instead of "(start-up)".
    english.erase("Settings");
    const std::string withoutSettings = nlohmann::json{{"English", english}}.dump();
    struct Case {
        const char* what;
        std::string json; // empty: the shipped one, with a Languages.txt beside it
        std::string error; // the one line of standard error
    };
    const Case cases[] = {
        {"two files", "",
         "IOError: The resource \"Languages\" is answered by more than one file: '" + txt.string() + "' and " + file +
             "; keep one. (start-up)"},
        {"no languages", "[]",
         "LWJPException: Languages: " + file + " holds an Array, not an object of languages (start-up)"},
        {"no English", "{\"French\": {}}",
         "KeyNotFoundError: Languages: " + file +
             " holds neither \"Unknown\", the device language, nor \"English\" "
             "(start-up)"},
        {"a sentence that is an object", "{\"English\": {\"Level\": {}}}",
         "InvalidCastError: Languages: the sentence \"Level\" of \"English\" in " + file +
             " is an Object, not a text (start-up)"},
        {"a sentence one screen reads missing", withoutSettings,
         "KeyNotFoundError: Languages: the sentence \"Settings\" is not in \"English\" of " + file +
             " (Canvas_Screens/SafeArea/SettingsScreen (SettingsMenuManager))"},
    };
    // Set in the test's own process; Start hands its environment to the program.
    setenv("LC_ALL", "C", 1); // a device language the resource lacks: "Unknown"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(json, c.json.empty() ? shipped : c.json);
        // Removed in every round, since the first case leaves a second file there and the later
        // ones would then fail with its error instead of their own.
        fs::remove(txt);
        if (c.json.empty()) WriteFile(txt, "{\"English\": {}}");
        const fs::path save = dir / "save";
        // Each case needs a first run: with the save of the case before, the play count would be 2
        // and FirstRunSave would not match.
        fs::remove_all(save);

        Result r = Run({"--headless", "--frames", "30", "--save-dir", save.string(), "--assets", assets.string()});
        // The error does not stop the run: all 30 frames and both scenes are still printed, and
        // only the exit status tells of the failure.
        EXPECT_EQ(r.status, 1) << "the game's own data is broken";
        EXPECT_EQ(r.out, RunOutput(30));
        EXPECT_EQ(r.err, c.error + "\n");
        EXPECT_EQ(Stored(save), FirstRunSave) << "the player's save is not touched by it";
    }
}

} // namespace
