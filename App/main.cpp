// The game's program: finds its data, opens the window (or none), boots the
// engine, runs the start-up hook and the boot scene, then the frame loop
// until it is told to stop.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Input/TouchScript.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Sdl/Desktop.h"
#include "Platform/Sdl/FramePacer.h"
#include "Platform/Services/Application.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/Services/Reachability.h"
#include "Platform/Services/Resources.h"
#include "Platform/Services/Screen.h"
#include "Scripts/Common/AppInit.h"
#include "Scripts/Common/GameModule.h"

namespace fs = std::filesystem;

namespace {

// Starts each error line that this program writes itself, and the version line.
constexpr const char* ProgramName = "stickman-swipe";
constexpr const char* BootSceneName = "BootScene";

// Printed on standard output for --help with exit code 0, and on standard error after a bad
// command line with exit code 2.
constexpr const char* UsageText =
    "Usage: stickman-swipe [options]\n"
    "\n"
    "Options:\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n"
    "  --assets DIR       the game's Assets folder (default: next to the program,\n"
    "                     else the source tree's)\n"
    "  --save-dir DIR     where the preferences are kept\n"
    "                     (default: $XDG_DATA_HOME/stickman-swipe)\n"
    "  --headless         run without a window\n"
    "  --fullscreen       show the game on the whole display\n"
    "  --windowed         show the game in a window (the default)\n"
    "  --frames N         quit after N frames: with the window, N frames shown at\n"
    "                     the display's pace; headless, N frames run as fast as\n"
    "                     they go (without it the run goes on until Escape,\n"
    "                     closing the window or Ctrl+C)\n"
    "  --screenshot FILE  with --frames N: write frame N as a PNG picture, then quit\n"
    "  --script FILE      play the touches recorded in FILE, one a line:\n"
    "                     TIME FINGER PHASE X Y (seconds, 0-9, Began, Moved,\n"
    "                     Ended or Canceled, screen pixels from the bottom left)\n"
    "  --seed N           seed of the random source\n"
    "  --events FILE      append the publisher events to FILE, one JSON object a line\n"
    "\n"
    "A run with --script or --screenshot steps a fixed 1/60 s a frame, so that\n"
    "with the same seed it repeats exactly.\n";

// A volatile sig_atomic_t is the kind of variable a signal handler may write without a data race.
// It goes from 0 to 1 and is not put back, so a stop asked for during start-up is still seen when
// the frame loop makes its first test.
volatile std::sig_atomic_t gStop = 0;

// Does nothing but set the flag, because little else is allowed inside a signal handler. The
// printing, the quit notice and the shutdown happen later in Run, on the normal path.
extern "C" void OnStopSignal(int) { gStop = 1; }

// What the command line asked for. An empty optional means the option was not given, which Run and
// Parse tell apart from a given value: no frames means no limit, whereas 0 frames boots the game
// and quits without running one.
struct Options {
    std::optional<std::string> assets;
    std::optional<std::string> saveDir;
    bool headless = false;
    // Three states: true for --fullscreen, false for --windowed, none when neither was given. The
    // last of them on the line wins.
    std::optional<bool> fullscreen;
    std::optional<long long> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> script;
    // A fixed default, so runs without --seed also start from the same seed as each other.
    std::uint32_t seed = 12345;
    std::optional<std::string> events;
};

// A mistake on the command line. It does not derive from std::exception, so main catches it by its
// own type and answers with the usage text and exit code 2.
struct UsageError {
    std::string message;
};

// A whole number in plain digits, at most `max`.
long long ParseCount(std::string_view option, const std::string& text, long long max, const char* range) {
    Platform::NumberText::ParseOptions strict;
    strict.allowWhiteSpace = false;
    strict.allowSign = false;
    // Stays -1 when the parser throws, so unreadable text and a number out of range end in the
    // same message below.
    std::int64_t value = -1;
    try {
        value = Platform::NumberText::ParseInt64(text, strict);
    } catch (const std::exception&) {}
    if (value < 0 || value > max) throw UsageError{std::string(option) + " takes " + range + ", not \"" + text + "\""};
    return value;
}

// Returns none for --help and --version, which are answered here.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        // Splits "--frames=60" into "--frames" and "60". Only the first equals sign counts, so
        // "--save-dir=/a=b" keeps "/a=b" as its value, and an argument that does not begin with
        // two dashes is left whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Takes the inline value if there is one, else the next argument, moving i on so that the
        // loop does not read the value as an option. Call it once per option: a second call could
        // swallow another argument.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
            return argv[++i];
        };
        // Rejects forms such as "--headless=1" for options that are plain switches.
        auto flag = [&] {
            if (inlineValue) throw UsageError{arg + " takes no value"};
        };
        if (arg == "--help") {
            flag();
            std::cout << UsageText;
            // Returns at once, so arguments after --help are not looked at, though a mistake
            // before it has already been thrown.
            return std::nullopt;
        } else if (arg == "--version") {
            flag();
            std::cout << ProgramName << " " << STICKMAN_VERSION << "\n";
            return std::nullopt;
        } else if (arg == "--headless") {
            flag();
            o.headless = true;
        } else if (arg == "--fullscreen" || arg == "--windowed") {
            flag();
            o.fullscreen = arg == "--fullscreen";
        } else if (arg == "--screenshot") {
            o.screenshot = value();
            // An empty value can come from "--screenshot=" or from an empty quoted argument. The
            // other file and folder options make the same test.
            if (o.screenshot->empty()) throw UsageError{"--screenshot needs a file"};
        } else if (arg == "--script") {
            o.script = value();
            if (o.script->empty()) throw UsageError{"--script needs a file"};
        } else if (arg == "--assets") {
            o.assets = value();
            if (o.assets->empty()) throw UsageError{"--assets needs a folder"};
        } else if (arg == "--save-dir") {
            o.saveDir = value();
            if (o.saveDir->empty()) throw UsageError{"--save-dir needs a folder"};
        } else if (arg == "--events") {
            o.events = value();
            if (o.events->empty()) throw UsageError{"--events needs a file"};
        } else if (arg == "--frames") {
            o.frames = ParseCount("--frames", value(), INT64_MAX, "a whole number of 0 or more");
        } else if (arg == "--seed") {
            // The limit of 4294967295 is the largest 32-bit value, so the cast loses nothing.
            o.seed = static_cast<std::uint32_t>(
                ParseCount("--seed", value(), 0xFFFFFFFFLL, "a whole number from 0 to 4294967295"));
        } else {
            throw UsageError{"unknown option \"" + arg + "\""};
        }
    }
    // Rules between options are checked after the loop, so their order on the command line does
    // not matter. Testing the optional rather than its value also rejects --windowed together with
    // --headless.
    if (o.headless && o.fullscreen)
        throw UsageError{*o.fullscreen ? "--fullscreen needs the window" : "--windowed needs the window"};
    if (o.screenshot) {
        if (o.headless) throw UsageError{"--screenshot needs the window: headless draws nothing"};
        // Run relies on this: it reads the frame count and the window without further checks when
        // a screenshot is wanted.
        if (!o.frames || *o.frames < 1)
            throw UsageError{"--screenshot needs --frames N, the frame to write, of 1 or more"};
    }
    return o;
}

// Follows the link that Linux keeps to the running program, so the result does not depend on the
// working directory. An unreadable link gives an empty path, which FindAssets leaves out.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

// The Assets folder: the one asked for, else the one beside the program,
// else the source tree's.
fs::path FindAssets(const Options& o) {
    std::optional<fs::path> option;
    if (o.assets) option = fs::path(*o.assets);
    std::vector<fs::path> candidates;
    if (fs::path exeDir = ExecutableDir(); !exeDir.empty()) candidates.push_back(exeDir / "Assets");
    candidates.push_back(fs::path(STICKMAN_SOURCE_ASSETS));
    return Platform::Resources::LocateAssets(option, candidates);
}

// Only the folder is used, since Run adds the file name itself for both the default and a chosen
// save folder.
fs::path DefaultSaveDir() { return Platform::Preferences::DefaultPath().parent_path(); }

// Both Ctrl+C and a polite kill set the same flag, and the run then ends through the normal
// shutdown.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a waiting frame wakes up at once
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The touches of --script; none without it.
std::optional<Platform::TouchScript> LoadScript(const Options& o) {
    if (!o.script) return std::nullopt;
    return Platform::TouchScript::Load(*o.script);
}

// Runs the game from start-up to shutdown and returns the exit code: 0 for a clean run, 1 when
// start-up fails, the engine counted an error or the screenshot could not be made. The assets,
// script and save folder are settled first, so a mistake in them is reported before a window
// opens.
int Run(const Options& o) {
    // First of all, so that a Ctrl+C during start-up still ends in a clean quit.
    InstallStopHandlers();
    fs::path assets;
    try {
        assets = FindAssets(o);
    } catch (const Platform::ArgumentError& e) {
        std::cerr << ProgramName << ": cannot find the game's Assets folder: " << e.what() << "\n";
        return 1;
    }
    std::optional<Platform::TouchScript> script;
    try {
        script = LoadScript(o);
    } catch (const Platform::Error& e) {
        std::cerr << ProgramName << ": " << e.what() << "\n";
        return 1;
    }
    fs::path saveDir = o.saveDir ? fs::path(*o.saveDir) : DefaultSaveDir();
    std::error_code ec;
    // A folder that already exists is not an error. It has to be there before the boot, which is
    // given a preferences file inside it.
    fs::create_directories(saveDir, ec);
    if (ec) {
        std::cerr << ProgramName << ": cannot make the save folder \"" << saveDir.string() << "\": " << ec.message()
                  << "\n";
        return 1;
    }

    Platform::Headless::Options h;
    h.assets = assets.string();
    h.seed = o.seed;
    h.memoryPreferences = false;
    h.preferencesFile = (saveDir / "preferences").string();
    h.modules.push_back(GameModule::Module());

    // Empty for a headless run, which is how the loop below tells the two kinds apart. Declared
    // out here so that the window lives until Run returns, after the engine has shut down.
    std::unique_ptr<Platform::Sdl::Desktop> desktop;
    if (o.headless) {
        Platform::Headless::Boot(h);
        Platform::Screen::SetMobilePlatform(false); // a desktop, also without a window
    } else {
        Platform::Sdl::WindowOptions window;
        window.fullscreen = o.fullscreen.value_or(false);
        try {
            desktop = std::make_unique<Platform::Sdl::Desktop>(window);
        } catch (const Platform::IOError& e) {
            std::cerr << ProgramName << ": " << e.what() << " (--headless runs without a window)\n";
            return 1;
        }
        // Starts from the same configuration a headless boot is described by, lets the desktop
        // change it, and only then starts the engine with it. Attach comes last because it follows
        // a running engine.
        Platform::EngineConfig config = Platform::Headless::ConfigFor(h);
        desktop->Configure(config);
        Platform::Engine::Init(config);
        desktop->Attach();
    }
    // The boot leaves the flag to tests; a real run asks the machine.
    Platform::Reachability::UseSystemInterfaces();

    Platform::PublisherSdk::SetReadyMode(Platform::PublisherSdk::ReadyMode::NextFrame);
    // Set before the start-up hook and the first scene, so that events sent from there find the
    // file already chosen.
    if (o.events) Platform::PublisherSdk::SetEventFile(*o.events);

    Platform::Headless::RunStartupHook(&AppInit::InitializeGame);
    Platform::Headless::LoadFirstScene(BootSceneName);

    // A script or a screenshot steps a fixed delta, so that the run repeats;
    // otherwise the window's frames take the real time they took.
    const float fixedStep = h.frameSeconds;
    const bool fixed = script || o.screenshot;
    // Queues the recorded touches up to the end of the coming frame before running it. At 1.000 s
    // with a step of 1/60 s, touches stamped up to about 1.017 s are handed over for this frame.
    auto frame = [&](float seconds) {
        if (script) script->QueueUntil(Platform::Time::RealtimeSinceStartup() + seconds);
        Platform::Engine::Frame(seconds);
    };
    long long frames = 0;
    // Asked before each frame, so --frames 3 runs with the counter at 0, 1 and 2 and then stops.
    // The window is tested for null first because a headless run has none.
    auto more = [&] { return !gStop && (!desktop || !desktop->QuitRequested()) && (!o.frames || frames < *o.frames); };
    if (desktop) {
        Platform::Sdl::FramePacer pacer;
        while (more()) {
            // Called in fixed-step runs too, where the measured time is dropped: the pacer still
            // needs its begin and end calls in pairs to hold the display's pace.
            const float measured = pacer.BeginFrame();
            frame(fixed ? fixedStep : measured);
            ++frames;
            pacer.EndFrame(desktop->DisplayPaced());
        }
    } else {
        // With a frame count the run goes as fast as it can; without one it
        // keeps the pace of real frames until it is stopped.
        const auto frameTime = std::chrono::duration<double>(fixedStep);
        auto next = std::chrono::steady_clock::now();
        while (more()) {
            frame(fixedStep);
            ++frames;
            if (!o.frames) {
                // The deadline moves by one step from the last deadline, not from now, so delays
                // do not add up. If the first frame takes 30 ms against a step of 16.7 ms, the
                // second starts at once and the wait after it ends at 33.3 ms.
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
                std::this_thread::sleep_until(next);
            }
        }
    }

    bool pictureFailed = false;
    if (o.screenshot) {
        // The counter falls short of the wanted frame when a signal or the window ended the loop
        // early. That counts as a failure, so a caller does not take a missing picture for
        // success.
        if (frames == *o.frames) {
            try {
                desktop->SaveScreenshot(*o.screenshot);
            } catch (const Platform::Error& e) {
                std::cerr << ProgramName << ": " << e.what() << "\n";
                pictureFailed = true;
            }
        } else {
            std::cerr << ProgramName << ": quit at frame " << frames << ", before frame " << *o.frames
                      << "; no screenshot written\n";
            pictureFailed = true;
        }
    }

    // Comes before the error count is read and before the shutdown, so the listeners still have an
    // engine and an error counted here reaches the exit code.
    Platform::Engine::Guard("Application quitting", [] { Platform::Application::NotifyQuitting(); });

    std::cout << "frames: " << frames << "\n";
    for (int i = 0; i < Platform::SceneManager::SceneCount(); ++i)
        std::cout << "scene: " << Platform::SceneManager::SceneName(i) << "\n";
    // Read before Shutdown, as are the scene names above, while the engine's state is still in
    // place.
    const int status = Platform::Engine::ErrorCount() == 0 && !pictureFailed ? 0 : 1;
    Platform::Engine::Shutdown();
    return status;
}

} // namespace

// Exit codes: 0 for help, version or a clean run, 1 for a failed run, 2 for a bad command line.
int main(int argc, char** argv) {
    std::optional<Options> options;
    try {
        options = Parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << ProgramName << ": " << e.message << "\n\n" << UsageText;
        return 2;
    }
    if (!options) return 0;
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        // Catches what Run does not handle on the spot, such as an exception thrown while the
        // engine boots, so that it ends in one line of text and not in an abort.
        std::cerr << ProgramName << ": " << e.what() << "\n";
        return 1;
    }
}
