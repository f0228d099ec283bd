/*
 * Builds level scenes from text pictures, drives them with simulated swipes, and turns the running
 * board back into text to compare. Start passes the picture through Layers to the base fixture and
 * puts the game in play. From then on a recorder component in the scene copies newly queued
 * stickman commands into one static map, keyed by object name. QueuedFor reads that map and
 * ForgetQueued clears it; because the map outlives a fixture, SetUp clears it too. Items goes the
 * other way through Drawn, reading the layers as they stand now.
 */
#include "game/Game/PuzzleBoard.h"

#include <map>
#include <stdexcept>

#include "Platform/Core/NumberText.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"
#include "Scripts/Game/Ground.h"
#include "Scripts/Game/WarpPipe.h"
#include "platform/Audio/TestAudio.h"

using BoardScene::Piece;
using BoardScene::Tile;
using Platform::SceneObject;
using Platform::Vector2Int;
using Platform::Vector3;
namespace Headless = Platform::Headless;

// Compares addresses, so only this very object counts, not another hole with the same cell or
// queue.
bool LevelManagerTestPeer::HasHole(const LevelManager& level, const Hole& hole) {
    for (const Platform::Ref<Hole>& entry : level.MyHoles)
        if (entry.Get() == &hole) return true;
    return false;
}

namespace PuzzleBoard {

namespace {

// The position of a letter is the colour's number everywhere here: 'b' is at 2, and ColourNames[2]
// is "Blue". Lower also indexes this string with the ItemColors value, so both lists and the enum
// must keep the same order.
const char* const Colours = "gobytpr";
const char* const ColourNames[] = {"Green", "Orange", "Blue", "Yellow", "Turquise", "Purple", "Red"};

std::map<std::string, std::vector<std::string>>& Queued() {
    static std::map<std::string, std::vector<std::string>> queued;
    return queued;
}

// The null pointer is never read; its type alone selects which enum's names are returned. A value
// without a name gives "?".
std::string CommandName(CharacterCommands command) {
    for (const auto& [name, value] : PlatformEnumNames(static_cast<CharacterCommands*>(nullptr)).names)
        if (value == command) return std::string(name);
    return "?";
}

// Runs after the level object and before the stickmen, so it sees what a swipe
// queued before any of it has started.
class CommandRecorder : public Platform::Component {
    PLATFORM_COMPONENT(CommandRecorder, Platform::Component)
public:
    void OnFrame() override {
        for (Stickman* stickman : SceneObject::FindObjectsOfType<Stickman>()) {
            // A stickman already carrying out a command is skipped, so the rest of its queue is
            // not recorded a second time while it is busy. The entries are appended, so successive
            // moves add up under one name until ForgetQueued.
            if (stickman->CurrentCommand() || stickman->Commands.empty()) continue;
            std::vector<std::string>& seen = Queued()[stickman->GetSceneObject().Name()];
            for (const CharacterCommand& command : stickman->Commands)
                seen.push_back(CommandName(command.Command) + " " + command.Parameters);
        }
    }
};

// This number is what places the recorder between the level and the stickmen; if it ran after the
// stickmen, a started queue would already be skipped.
PLATFORM_REGISTER_COMPONENT(CommandRecorder) { type.ExecutionOrder(-150); }

std::string CellName(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// `more` is pasted straight after the colour's closing quote, still inside "fields", so it must
// begin with a comma. `colour` must be a valid index into ColourNames; callers check for -1 first.
std::string ColourField(const std::string& component, const std::string& field, int colour,
                        const std::string& more = "") {
    return R"("components": [{"type": ")" + component + R"(", "fields": {")" + field + R"(": ")" + ColourNames[colour] +
        "\"" + more + "}}]";
}

int ColourOf(char c) {
    for (int i = 0; Colours[i]; ++i)
        if (Colours[i] == c) return i;
    return -1;
}

std::string Lower(ItemColors colour) { return std::string(1, Colours[static_cast<int>(colour)]); }

} // namespace

// The layer names must match those Layers gives, and "ColourEffect" the template the constructor
// writes.
const char* const LevelFields =
    R"("GroundLayer": "Ground", "ItemsLayer": "Items", "ColorChangeEffect": "ColourEffect")";

const char* const Recorder = R"({"name": "Recorder", "components": [{"type": "CommandRecorder"}]})";

// Cells are half a unit apart and may lie off the picture: cell (1, -1) is placed at (0.5, 0,
// -0.5).
std::string HoleAt(const std::string& name, Vector2Int cell, const std::string& jumpDirection,
                   const std::vector<std::string>& queue) {
    std::string list;
    // Only the first entry goes without a leading comma: Green and Red become "Green", "Red", and
    // an empty queue leaves an empty JSON array.
    for (const std::string& colour : queue) list += (list.empty() ? "\"" : ", \"") + colour + "\"";
    return Piece("Hole", name, Vector3(cell.x * 0.5f, 0, cell.y * 0.5f),
                 R"("components": [{"type": "Hole", "fields": {"JumpDirection": ")" + jumpDirection +
                     R"(", "Stickmen": [)" + list + "]}}]");
}

Fixture::Fixture() {
    modules = {TestScene::ComponentsOf<CommandRecorder>("move rule tests")};
    // The effect templates carry just a name, which is what Effects searches for.
    assets.Write("Templates/PipeEffect.json", R"({"name": "PipeEffect"})");
    assets.Write("Templates/ColourEffect.json", R"({"name": "ColourEffect"})");
    for (const char* sound : {"Walk", "Pop", "ColorChange", "Jump"})
        assets.Write(std::string("Resources/Sounds/") + sound + ".wav", TestAudio::Wav(20000));
}

// Tests that loop over cases call this again for each case, so commands from the case before must
// be dropped here.
void Fixture::SetUp() {
    BoardScene::Fixture::SetUp();
    ForgetQueued();
}

std::vector<BoardScene::Layer> Layers(const std::vector<std::string>& rows) {
    BoardScene::Layer ground{"Ground", {}}, items{"Items", {}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Text runs from the top down while y grows upwards: of 3 rows, row 0 becomes y = 2 and
        // row 2 becomes y = 0.
        const int y = static_cast<int>(rows.size() - 1 - row);
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const int x = static_cast<int>(column);
            const char c = rows[row][column];
            const Vector3 at(x * 0.5f, 0, y * 0.5f);
            const std::string cell = CellName(x, y);
            // Ground is chosen first and on its own; '-' and '=' get no tile, and letters and '#'
            // fall through to the plain one.
            if (c == '@')
                ground.tiles.push_back(Piece("ColorWheelTile", "Wheel " + cell, at));
            else if (c == '~' || c == '%')
                ground.tiles.push_back(Piece("GroundTile", "Ground " + cell, at, R"("active": false)"));
            else if (c != '-' && c != '=')
                ground.tiles.push_back(Piece("GroundTile", "Ground " + cell, at));
            if (c == '#') items.tiles.push_back(Tile("Wall " + cell, at, R"("tag": "Wall")"));
            // No colour field is written, so these pipes keep the colour of their template.
            if (c == '=' || c == '%') items.tiles.push_back(Piece("Pipe", "Pipe " + cell, at));
            if (const int colour = ColourOf(c); colour >= 0)
                items.tiles.push_back(
                    Piece("Stickman", "Stickman " + cell, at,
                          ColourField("Stickman", "StickmanColor", colour, R"(, "PipeEnterEffect": "PipeEffect")")));
            // The capital is shifted to its small letter to share one lookup: 'R' becomes 'r',
            // index 6, "Red".
            if (const int colour = ColourOf(static_cast<char>(c - 'A' + 'a')); colour >= 0 && c >= 'A' && c <= 'Z')
                items.tiles.push_back(Piece("Pipe", "Pipe " + cell, at, ColourField("WarpPipe", "PipeColor", colour)));
        }
    }
    return {ground, items};
}

void Fixture::Start(const std::vector<std::string>& rows, const std::vector<std::string>& roots) {
    picture = rows;
    std::vector<std::string> all = roots;
    all.push_back(R"({"name": "Audio", "components": [{"type": "AudioManager"}]})");
    all.push_back(Recorder);
    StartBoard(Layers(rows), LevelFields, all);
    // Stops the test at once when the scene logged an error while loading or in its first frame,
    // before any move is judged on a broken board.
    if (Platform::Engine::ErrorCount() != 0) throw std::runtime_error(Platform::Engine::LastError());
    // As the level-start screen's first touch does.
    Game::SetGameState(GameStates::InGame);
    Quorvane::UIManager::HideMenu(Quorvane::MenuTypes::LevelStart);
    // Drops the sounds made while starting, so that Sounds lists only what play causes.
    Audio().Clear();
}

void Fixture::SoundAndVibrationOn() {
    Quorvane::Settings::WriteSetting("SoundVolume", 1.0f);
    Quorvane::Settings::WriteSetting("Vibration", true);
}

void Fixture::Swipe(Platform::Vector2 offset) {
    const Platform::Vector2 middle(540, 960);
    Headless::Drag(middle, middle + offset, 1);
}

void Fixture::Swipe(SwipeDirections direction) {
    const Vector3 v = LevelManager::GetDirectionVector(direction);
    // The board lies in x and z, so z becomes the screen's vertical: (0, 0, 1) gives an offset of
    // (0, 200), well over the 50 pixels a swipe needs.
    Swipe(Platform::Vector2(v.x, v.z) * 200.0f);
}

void Fixture::SettleMoves() {
    // The result of the wait is not passed on; a test that depends on everything having stopped
    // must check the count itself.
    Headless::StepUntil([] { return Level().MovingStickmanCount() == 0; }, 10.0f);
}

LevelManager& Fixture::Level() { return *LevelManager::Instance(); }

// The name holds the starting cell, so it stays the same after the stickman has moved.
Stickman& Fixture::StickmanAt(const std::string& name) { return *Object("Map/Items/" + name).GetComponent<Stickman>(); }

Hole& Fixture::HoleNamed(const std::string& name) { return *Object(name).GetComponent<Hole>(); }

std::vector<std::string> Fixture::Items() { return Drawn(LayerNamed("Ground"), LayerNamed("Items")); }

// The ground's bounds frame the picture, both ends included, so an item outside them is not drawn.
// An item hides what lies under it: a stickman on a colour wheel shows as its letter, not '@'.
std::vector<std::string> Drawn(LevelLayer& ground, LevelLayer& items) {
    const Platform::BoundsInt bounds = ground.Bounds();
    std::vector<std::string> rows;
    for (int y = bounds.yMax(); y >= bounds.yMin(); --y) {
        std::string row;
        for (int x = bounds.xMin(); x <= bounds.xMax(); ++x) {
            const Platform::Transform* tile = ground.GetTileFromPosition({x, y}).Get();
            const Platform::Transform* item = items.GetTileFromPosition({x, y}).Get();
            if (item && item->GetSceneObject().CompareTag("Stickman"))
                row += Lower(item->GetSceneObject().GetComponent<Stickman>()->StickmanColor);
            else if (item && item->GetSceneObject().CompareTag("Pipe") && !tile)
                row += '=';
            else if (item && item->GetSceneObject().CompareTag("Pipe") && !tile->GetSceneObject().ActiveSelf())
                row += '%';
            else if (item && item->GetSceneObject().CompareTag("Pipe"))
                row +=
                    static_cast<char>(Lower(item->GetSceneObject().GetComponent<WarpPipe>()->PipeColor)[0] - 'a' + 'A');
            else if (item)
                row += '#';
            else if (!tile)
                row += '-';
            else if (!tile->GetSceneObject().ActiveSelf())
                row += '~';
            else
                row += tile->GetSceneObject().GetComponent<Ground>()->GroundType == GroundType::ColorWheel ? '@' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Fixture::QueuedFor(const std::string& name) {
    // Looks up without inserting, so a stickman that was given nothing yields an empty list and
    // leaves the map unchanged.
    auto it = Queued().find(name);
    return it == Queued().end() ? std::vector<std::string>{} : it->second;
}

void Fixture::ForgetQueued() { Queued().clear(); }

std::vector<Vector3> Fixture::Effects(const std::string& name) {
    std::vector<Vector3> found;
    for (SceneObject* object : SceneObject::AllObjects())
        if (object->Name() == name && !object->Parent()) found.push_back(object->GetTransform().Position());
    return found;
}

std::vector<std::string> Fixture::Sounds(Platform::Headless::HeadlessAudio::CallKind kind) const {
    std::vector<std::string> names;
    // One entry per call, so a clip played twice is listed twice.
    for (const auto& call : Audio().CallsOf(kind)) names.push_back(call.clip);
    return names;
}

} // namespace PuzzleBoard
