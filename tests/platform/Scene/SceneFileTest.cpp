/*
 * Writes scene, template and resource files into a temporary assets folder, loads them through
 * SceneManager, SceneLoader or Instantiate, and checks the objects or the error that comes out.
 * Two parameterised suites feed in faulty files and files nested too deep. A load either succeeds
 * whole or leaves nothing: tests compare HandleTable::LiveCount() before and after, and expect the
 * probe log to stay empty. Error texts are checked for the file, the object's path, the component
 * and the field.
 */
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Resources.h"
#include "platform/Scene/Everything.h"
#include "platform/Scene/ProbeSceneTest.h"

using namespace Platform;
using namespace Fixtures;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class SceneFiles : public ProbeSceneTest {
protected:
    // Runs the base set-up before adding to it. The star and the enemy are the resource and the
    // template that EveryKind names; without these files its "Icon" and "Spawn" fields would make
    // the load fail.
    void SetUp() override {
        ProbeSceneTest::SetUp();
        RegisterPictures();
        assets.Write("Resources/Pics/Star.pic", "a star");
        assets.Write("Templates/Enemy.json", R"({"name": "Enemy"})");
    }
    // Takes the same bare name as LoadScene, without folder or extension.
    void Scene(const std::string& name, const std::string& json) { assets.Write("Scenes/" + name + ".json", json); }
};

// Shared by two tests, so a change here has to suit both. "Target" names an object that comes
// later in the text, so ids can only be resolved once the objects after it are known. Vectors
// appear both as lists and by member. The value of "Big" is 2^53 + 1, which a double cannot hold,
// so it would come out wrong if it were read through one.
const char* const EveryKind = R"({"objects": [
  {"name": "Root", "tag": "Pipe", "id": "root",
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [
     {"type": "Everything", "id": "all", "fields": {
        "Count": -3, "Speed": 2.25, "Precise": 0.1, "Small": 255, "Big": 9007199254740993, "Flag": true,
        "Title": "Grüße", "Feeling": "Angry",
        "Size": [3, 4], "Offset": {"x": 1, "z": -1}, "Cell": [5, -6], "Tint": [1, 0.5, 0], "Shade": [74, 172, 247],
        "Weights": [0.5, 1], "Triple": [7, 8, 9], "Names": ["a", "b"], "Moods": ["Sleepy", "Calm"],
        "Items": [{"Id": "hat", "Price": 30, "Icon": "child"}, {"Id": "cap"}],
        "Path": [[0, 0, 0], {"y": 1}],
        "Target": "child", "Other": "probeObject", "Targets": ["child", null, "root"],
        "Spawn": "Enemy", "Icon": "Pics/Star",
        "OnTap": [{"target": "child", "method": "Tap"}, {"target": "all", "method": "Tap"}],
        "OnValue": [{"target": "root", "method": "Value"}, {"target": "child", "component": "Everything", "method": "Tap"}]
     }}
   ],
   "children": [
     {"name": "Child", "id": "child", "active": false, "components": [{"type": "Everything", "enabled": false}]},
     {"name": "Prober", "id": "probeObject", "components": [{"type": "Probe"}]}
   ]}
]})";

TEST_F(SceneFiles, EveryFieldKindIsRead) {
    Scene("Every", EveryKind);
    SceneManager::LoadScene("Every");
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::SceneName(0), "Every");
    SceneObject& root = *SceneManager::ActiveScene().RootObjects().at(0);
    SceneObject& child = root.FindChildOrThrow("Child");
    const Everything& e = *root.GetComponent<Everything>();

    EXPECT_EQ(root.Tag(), "Pipe");
    EXPECT_EQ(root.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(root.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root.GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_FALSE(child.GetComponent<Everything>()->Enabled());

    EXPECT_EQ(e.Count, -3);
    EXPECT_EQ(e.Speed, 2.25f);
    EXPECT_DOUBLE_EQ(e.Precise, 0.1);
    EXPECT_EQ(e.Small, 255);
    EXPECT_EQ(e.Big, 9007199254740993LL);
    EXPECT_TRUE(e.Flag);
    EXPECT_EQ(e.Title, "Grüße");
    EXPECT_EQ(e.Feeling, Mood::Angry);
    EXPECT_EQ(e.Size, Vector2(3, 4));
    // A member left out of the written form is 0, here y.
    EXPECT_EQ(e.Offset, Vector3(1, 0, -1));
    EXPECT_EQ(e.Cell, Vector2Int(5, -6));
    // Three numbers make an opaque colour: alpha becomes 1 here and 255 for the byte colour below.
    EXPECT_EQ(e.Tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(e.Shade, Color32(74, 172, 247, 255));
    EXPECT_THAT(e.Weights, ElementsAre(0.5f, 1.0f));
    EXPECT_THAT(e.Triple, ElementsAre(7, 8, 9));
    EXPECT_THAT(e.Names, ElementsAre("a", "b"));
    EXPECT_THAT(e.Moods, ElementsAre(Mood::Sleepy, Mood::Calm));
    ASSERT_EQ(e.Items.size(), 2u);
    EXPECT_EQ(e.Items[0].Id, "hat");
    EXPECT_EQ(e.Items[0].Price, 30);
    EXPECT_TRUE(e.Items[0].Icon == &child);
    // The second row gives only its "Id", so its price stays 0 and its icon was never set.
    EXPECT_EQ(e.Items[1].Price, 0);
    EXPECT_FALSE(e.Items[1].Icon.WasSet());
    EXPECT_THAT(e.Path, ElementsAre(Vector3(0, 0, 0), Vector3(0, 1, 0)));
    EXPECT_TRUE(e.Target == &child);
    // The file names the object; the field wants a Probe, so the loader looks for that component
    // on it.
    EXPECT_TRUE(e.Other == root.FindChild("Prober")->GetComponent<Probe>());
    ASSERT_EQ(e.Targets.size(), 3u);
    EXPECT_TRUE(e.Targets[0] == &child);
    // A null keeps its place in the list as an unset reference, so the entries after it do not
    // move up.
    EXPECT_FALSE(e.Targets[1].WasSet());
    EXPECT_TRUE(e.Targets[2] == &root);
    EXPECT_EQ(e.Spawn.Name(), "Enemy");
    ASSERT_NE(e.Icon, nullptr);
    EXPECT_EQ(e.Icon->content, "a star");
    EXPECT_EQ(Resources::Load<Picture>("Pics/Star"), e.Icon); // one object per resource
    EXPECT_EQ(e.OnTap.Count(), 2u);
    EXPECT_EQ(e.OnValue.Count(), 2u);
}

TEST_F(SceneFiles, FieldsNotNamedKeepTheirCodeDefaults) {
    // One field is given. The values checked after it are those the code sets, and the tag is the
    // one an object has when the file gives none.
    Scene("Sparse", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"Count": 1}}]}]})");
    SceneManager::LoadScene("Sparse");
    const Everything& e = *SceneObject::Find("A")->GetComponent<Everything>();
    EXPECT_EQ(e.Count, 1);
    EXPECT_EQ(e.Speed, 1.5f);
    EXPECT_EQ(e.Title, "default");
    EXPECT_EQ(e.Tint, Color::white());
    EXPECT_EQ(SceneObject::Find("A")->Tag(), "Untagged");
}

TEST_F(SceneFiles, BindingsCallTheirMethodsAndSkipGoneTargets) {
    Scene("Every", EveryKind);
    SceneManager::LoadScene("Every");
    SceneObject& root = *SceneObject::Find("Root");
    SceneObject& child = *root.FindChild("Child");
    Everything& e = *root.GetComponent<Everything>();
    // This plain reference dangles once the child is destroyed and stepped away below, so c must
    // not be read after that.
    Everything& c = *child.GetComponent<Everything>();

    // The child is inactive and its component disabled in the file, yet its method is called: a
    // binding does not look at either.
    e.OnTap.Invoke();
    EXPECT_THAT(c.calls, ElementsAre("Child.Tap"));
    EXPECT_THAT(e.calls, ElementsAre("Root.Tap"));
    e.OnValue.Invoke(0.5f); // the method of one argument gets it; the one without is called bare
    EXPECT_THAT(e.calls, ElementsAre("Root.Tap", "Root.Value 0.500000"));
    EXPECT_THAT(c.calls, ElementsAre("Child.Tap", "Child.Tap"));

    e.OnTap.Add(e, "Explode");
    // Both refusals come from Add itself, so a binding that cannot work is found when it is made,
    // not when it is invoked.
    EXPECT_THROW(e.OnTap.Add(e, "Value"), ArgumentError); // needs an argument the tap does not pass
    EXPECT_THROW(e.OnTap.Add(e, "Nothing"), ArgumentError);
    Destroy(child);
    Headless::Step();
    ::testing::internal::CaptureStderr();
    // Three bindings now. The child's is skipped because its target is gone, the root's Tap runs
    // and adds its line, and Explode throws; that error is written out with the object and
    // component and does not reach this caller.
    e.OnTap.Invoke();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("FormatError: tap went wrong (Root (Everything))"));
    EXPECT_THAT(e.calls, ElementsAre("Root.Tap", "Root.Value 0.500000", "Root.Tap"));
}

TEST_F(SceneFiles, ATransformKindMayTakeThePlainOnesPlace) {
    Scene("Ui", R"({"objects": [{"name": "Panel", "transform": {"position": [5, 0, 0]},
        "components": [{"type": "PanelTransform", "fields": {"Width": 300}}, {"type": "Probe"}]}]})");
    SceneManager::LoadScene("Ui");
    SceneObject& panel = *SceneObject::Find("Panel");
    // GetTransform returns the base class, so the cast tells which kind the object really got. The
    // position from the "transform" block has to arrive in that replacement.
    auto* t = dynamic_cast<PanelTransform*>(&panel.GetTransform());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width, 300);
    EXPECT_EQ(t->LocalPosition(), Vector3(5, 0, 0));
    // PanelTransform and Probe; a plain transform beside them would make three.
    EXPECT_EQ(panel.Components().size(), 2u);
}

// The name is also the name of the test case and the key into FieldsOf. Where objects is empty,
// FaultCases builds the text. The strings in message are looked for one by one, so they need not
// be neighbours in the error.
struct BadData {
    const char* name;
    const char* objects; // inside {"objects": [...]}
    std::vector<std::string> message;
};

// Puts bare field text, without outer braces, into an Everything on "root". The child "kid" gives
// reference and binding faults an object that exists but has no components.
std::string Obj(const std::string& fields) {
    return R"({"name": "Root", "id": "root", "components": [{"type": "Everything", "fields": {)" + fields +
        R"(}}], "children": [{"name": "Kid", "id": "kid"}]})";
}

class SceneFileFaults : public SceneFiles, public ::testing::WithParamInterface<BadData> {};

TEST_P(SceneFileFaults, NameTheFileTheObjectAndTheFieldAndLoadNothing) {
    const BadData& bad = GetParam();
    // A good object with a probe comes before the faulty one, so the load fails after it has met
    // something valid. If that were left behind, the handle count or the log would show it.
    Scene("Bad",
          std::string(R"({"objects": [{"name": "Before", "components": [{"type": "Probe"}]}, )") + bad.objects + "]}");
    Scene("Base", R"({"objects": []})");
    // With a scene already loaded, the count of 1 further down shows that the failed load neither
    // added a scene nor dropped the one that was there.
    SceneManager::LoadScene("Base", LoadSceneMode::Additive);
    const std::size_t handles = HandleTable::LiveCount();
    try {
        SceneManager::LoadScene("Bad", LoadSceneMode::Additive);
        FAIL() << "loaded";
    } catch (const FormatError& e) {
        EXPECT_THAT(e.what(), HasSubstr(assets.Root() + "/Scenes/Bad.json: "));
        for (const std::string& part : bad.message) EXPECT_THAT(e.what(), HasSubstr(part));
    }
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(HandleTable::LiveCount(), handles);
    // Not even a create line: the steps of a component do not run while its file is still being
    // read.
    EXPECT_THAT(ProbeLog::Lines(), ::testing::IsEmpty());
}

// The messages share one way of naming places. Objects are joined by slashes, and one without a
// name goes by its index, as in 'Root/[0]'. Inside a field, list elements and members follow the
// name, as in 'Moods[1]', 'Shade.r' or 'Items[1].Price'. Indexes count from 0.
const BadData Faults[] = {
    {"UnknownType",
     R"({"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})",
     {"object 'Root/Kid', component 'Nope': unknown component type \"Nope\""}},
    {"AbstractType", R"({"name": "Root", "components": [{"type": "AbstractThing"}]})", {"abstract"}},
    {"TransformNotFirst",
     R"({"name": "Root", "components": [{"type": "Probe"}, {"type": "PanelTransform"}]})",
     {"component 'PanelTransform'", "only be the first"}},
    {"UnknownField", "", {"object 'Root', component 'Everything', field 'Sped': unknown field of Everything"}},
    {"WrongKind", "", {"field 'Count': expected an integer, got \"three\""}},
    {"NotWhole", "", {"field 'Count': expected an integer, got 2.5"}},
    {"OutOfRange", "", {"field 'Small': the integer 256 is out of range (0 to 255)"}},
    {"NotBool", "", {"field 'Flag': expected true or false, got 1"}},
    {"NotText", "", {"field 'Title': expected a text, got 5"}},
    {"UnknownEnum", "", {"field 'Feeling': unknown Mood name \"Happy\" (one of Calm, Angry, Sleepy)"}},
    {"EnumInList", "", {"field 'Moods[1]': unknown Mood name \"Glad\""}},
    {"ShortVector", "", {"field 'Offset': expected Vector3 [x, y, z], got [1,2]"}},
    {"VectorMember", "", {"field 'Offset': unknown member \"w\""}},
    {"ByteColour", "", {"field 'Shade[2]': the integer 256 is out of range (0 to 255)"}},
    {"FractionColour", "", {"field 'Shade.r': expected an integer, got 0.5"}},
    {"ArrayLength", "", {"field 'Triple': expected a list of exactly 3 (integer), got [1,2]"}},
    {"ListElement", "", {"field 'Weights[1]': expected a number, got \"x\""}},
    {"RowField", "", {"field 'Items[1].Price': expected an integer, got \"x\""}},
    {"UnknownRowField", "", {"field 'Items[0].Cost': unknown field of the row"}},
    {"DanglingRef", "", {"field 'Target': dangling reference", "\"ghost\""}},
    {"DanglingInList", "", {"field 'Targets[1]': dangling reference"}},
    {"RefWrongComponent", "", {"field 'Other': the object \"kid\" has no Probe"}},
    {"RefNotText", "", {"field 'Target': expected id of an object, got 3"}},
    {"MissingTemplate", "", {"field 'Spawn': no template \"Ghost\" in"}},
    {"MissingResource", "", {"field 'Icon': no picture \"Pics/Moon\" in the resources"}},
    {"UnsafeResource", "", {"field 'Icon': The resource path '../secret' leaves the resource folder."}},
    {"BindingMethod", "", {"field 'OnTap[0]': \"kid\" has no component that publishes \"Tap\""}},
    {"BindingArgument", "", {"field 'OnTap[0]': Everything.Value takes an argument this binding does not pass"}},
    {"BindingKey", "", {"field 'OnTap[0].methd': unknown key of a binding"}},
    {"UnknownKey", R"({"name": "Root", "colour": "red"})", {"object 'Root': unknown key \"colour\""}},
    {"NoName", R"({"name": "Root", "children": [{"tag": "x"}]})", {"object 'Root/[0]': an object needs a \"name\""}},
    {"DuplicateId",
     R"({"name": "A", "id": "x", "children": [{"name": "B", "id": "x"}]})",
     {"object 'A/B'", "the id \"x\" is used twice"}},
    {"BadTransform",
     R"({"name": "Root", "transform": {"position": [1, "2", 3]}})",
     {"object 'Root', component 'Transform', field 'position[1]': expected a number, got \"2\""}},
    {"TransformKey",
     R"({"name": "Root", "transform": {"angle": 3}})",
     {"component 'Transform': unknown key \"angle\""}},
    {"BadActive", R"({"name": "Root", "active": "yes"})", {"\"active\" is true or false"}},
    {"ComponentKey",
     R"({"name": "Root", "components": [{"type": "Probe", "feilds": {}}]})",
     {"component 'Probe': unknown key \"feilds\""}},
};

// Gives the field text for a fault in the table above. A name without an entry gives no fields at
// all, which is valid data, so a forgotten entry shows up as a test that fails with "loaded".
std::string FieldsOf(const std::string& name) {
    static const std::map<std::string, std::string> fields = {
        {"UnknownField", R"("Sped": 1)"},
        {"WrongKind", R"("Count": "three")"},
        {"NotWhole", R"("Count": 2.5)"},
        {"OutOfRange", R"("Small": 256)"},
        {"NotBool", R"("Flag": 1)"},
        {"NotText", R"("Title": 5)"},
        {"UnknownEnum", R"("Feeling": "Happy")"},
        {"EnumInList", R"("Moods": ["Calm", "Glad"])"},
        {"ShortVector", R"("Offset": [1, 2])"},
        {"VectorMember", R"("Offset": {"x": 1, "w": 2})"},
        {"ByteColour", R"("Shade": [0, 0, 256])"},
        {"FractionColour", R"("Shade": {"r": 0.5})"},
        {"ArrayLength", R"("Triple": [1, 2])"},
        {"ListElement", R"("Weights": [1, "x"])"},
        {"RowField", R"("Items": [{"Id": "a"}, {"Price": "x"}])"},
        {"UnknownRowField", R"("Items": [{"Cost": 3}])"},
        {"DanglingRef", R"("Target": "ghost")"},
        {"DanglingInList", R"("Targets": ["kid", "ghost"])"},
        {"RefWrongComponent", R"("Other": "kid")"},
        {"RefNotText", R"("Target": 3)"},
        {"MissingTemplate", R"("Spawn": "Ghost")"},
        {"MissingResource", R"("Icon": "Pics/Moon")"},
        {"UnsafeResource", R"("Icon": "../secret")"},
        {"BindingMethod", R"("OnTap": [{"target": "kid", "method": "Tap"}])"},
        {"BindingArgument", R"("OnTap": [{"target": "root", "method": "Value"}])"},
        {"BindingKey", R"("OnTap": [{"target": "root", "methd": "Tap"}])"},
    };
    auto it = fields.find(name);
    return it == fields.end() ? "" : it->second;
}

std::vector<BadData> FaultCases() {
    // BadData keeps bare pointers into these strings, and the cases are used after this function
    // returns, so the strings have to be static.
    static std::vector<std::string> storage;
    std::vector<BadData> cases;
    // Reserved for the largest number that can be needed. If the vector grew instead, it would
    // move its strings and could leave the pointers already taken dangling.
    storage.reserve(std::size(Faults));
    for (const BadData& f : Faults) {
        BadData c = f;
        // A row that brings its own text keeps it; the others get their field wrapped by Obj.
        if (std::string(f.objects).empty()) {
            storage.push_back(Obj(FieldsOf(f.name)));
            c.objects = storage.back().c_str();
        }
        cases.push_back(c);
    }
    return cases;
}

// GoogleTest builds test names from these, so a fault's name has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFileFaults, ::testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, ATreeReadButNotLoadedBelongsToItsHolderAlone) {
    Scene("Two", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}],
                                  "children": [{"name": "B", "components": [{"type": "Probe"}]}]},
                                 {"name": "C"}]})");
    const std::size_t handles = HandleTable::LiveCount();
    {
        // The returned pointers own the trees. Leaving this block destroys them with their
        // children, and the handle count after it shows that nothing else held on to them.
        std::vector<std::unique_ptr<SceneObject>> roots = SceneLoader::ReadScene("Two");
        ASSERT_EQ(roots.size(), 2u);
        // The roots belong to no scene, while parent and child are already linked.
        EXPECT_EQ(roots[0]->GetScene(), nullptr);
        EXPECT_EQ(roots[0]->Child(0).Parent(), roots[0].get());
        EXPECT_EQ(HandleTable::LiveCount(), handles + 8) << "3 objects, 3 transforms, 2 probes";
        EXPECT_EQ(SceneManager::SceneCount(), 0);
    }
    EXPECT_EQ(HandleTable::LiveCount(), handles);
    EXPECT_THAT(ProbeLog::Lines(), ::testing::IsEmpty()) << "nothing of a tree that was never loaded runs";
}

TEST_F(SceneFiles, ATemplateThatFailsHalfwayLeavesNothing) {
    // The fault sits in the last child, so the top object, its probe and the first child come
    // before it in the text and must not survive the failure.
    assets.Write("Templates/Broken.json", R"({"name": "Top", "components": [{"type": "Probe"}],
        "children": [{"name": "Fine"}, {"name": "Bad", "components": [{"type": "Everything", "fields": {"Count": "x"}}]}]})");
    SceneObject& holder = SceneObject::Create("holder");
    // Counted after the holder is made, so its own handles do not disturb the comparison.
    const std::size_t handles = HandleTable::LiveCount();
    try {
        Instantiate("Broken", &holder);
        FAIL() << "instantiated";
    } catch (const FormatError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("Templates/Broken.json: object 'Top/Bad', component 'Everything', field 'Count'"));
    }
    EXPECT_EQ(HandleTable::LiveCount(), handles);
    // The holder must not be left with a half-built child.
    EXPECT_EQ(holder.ChildCount(), 0u);
    EXPECT_THAT(ProbeLog::Lines(), ::testing::IsEmpty());
}

TEST_F(SceneFiles, MalformedJsonNamesTheFile) {
    Scene("Broken", R"({"objects": [{"name": "A",}]})");
    // The text is well formed, but 1e400 is beyond the range of a double. It is reported as
    // malformed JSON just like the stray comma.
    Scene("Huge",
          R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"Speed": 1e400}}]}]})");
    for (const std::string name : {"Broken", "Huge"}) {
        try {
            SceneManager::LoadScene(name);
            FAIL() << name;
        } catch (const FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr(assets.Root() + "/Scenes/" + name + ".json: malformed JSON"));
        }
    }
    // This parses without trouble; it fails because a scene has to be an object at the top.
    Scene("NotAScene", R"([1, 2])");
    EXPECT_THROW(SceneManager::LoadScene("NotAScene"), FormatError);
    EXPECT_EQ(SceneManager::SceneCount(), 0);
}

// An object holding `depth` generations of children below it.
std::string Generations(int depth, const std::string& innermost = R"({"name": "N"})") {
    std::string text;
    // One generation opens an object and its list of children, so Generations(1) is {"name": "N",
    // "children": [{"name": "N"}]}. Loops build it, so a depth of 30000 costs no stack.
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += innermost;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// The innermost text is not counted: Nested(2) gives [[1]].
std::string Nested(int depth, const std::string& innermost = "1") {
    const auto n = static_cast<std::size_t>(depth);
    return std::string(n, '[') + innermost + std::string(n, ']');
}

// The same with objects: NestedObjects(2) gives {"a": {"a": 1}}.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a": )";
    return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
}

// A scene whose one object's "Names" field holds a value nested `depth` deep;
// the value sits at JSON depth 6 + depth.
std::string NamesField(const std::string& value) {
    // The closing part ends the fields, the component, the list of components, the object, the
    // list of objects and the top: the six levels that come before the value's own.
    return R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"Names": )" + value +
        "}}]}]}";
}

// Unlike in BadData, the message here is the whole text after the file's path and is compared for
// equality.
struct DeepFile {
    const char* name;
    const char* folder; // "Scenes" or "Templates"
    std::string text;
    std::string message; // after "FILE: "
};

const std::string TooDeep = "JSON nesting is deeper than the limit of 512 objects and arrays.";

std::vector<DeepFile> DeepFiles() {
    // The cases at the edge follow from the sums. 255 generations put the innermost object at 3 +
    // 2 * 255 = 513, one over the limit. A field value of 507 levels reaches 6 + 507 = 513 as
    // well, while 506 levels reach 512 and are still read. That last value then fails as a field,
    // because a name has to be a text and its first element is another list.
    return {
        // A scene's objects sit at depth 3; each generation of children adds 2.
        {"ChildrenFarTooDeep", "Scenes", R"({"objects": [)" + Generations(30000) + "]}", TooDeep},
        {"ChildrenOneOverTheLimit", "Scenes", R"({"objects": [)" + Generations(255) + "]}", TooDeep},
        {"TemplateChildrenFarTooDeep", "Templates", Generations(30000), TooDeep},
        {"FieldValueFarTooDeep", "Scenes", NamesField(Nested(30000)), TooDeep},
        {"FieldValueOneOverTheLimit", "Scenes", NamesField(Nested(507)), TooDeep},
        {"ObjectValueFarTooDeep", "Scenes", NamesField(NestedObjects(30000)), TooDeep},
        {"ObjectsListFarTooDeep", "Scenes", R"({"objects": )" + Nested(30000) + "}", TooDeep},
        // At the limit the value is read, and quoted in the message in a few characters.
        {"FieldValueAtTheLimit", "Scenes", NamesField(Nested(506)),
         "object 'A', component 'Everything', field 'Names[0]': expected a text, got " + std::string(57, '[') + "..."},
    };
}

class DeepSceneFiles : public SceneFiles, public ::testing::WithParamInterface<DeepFile> {};

TEST_P(DeepSceneFiles, FailNamingTheFileAndLoadNothing) {
    const DeepFile& deep = GetParam();
    assets.Write(std::string(deep.folder) + "/Deep.json", deep.text);
    const std::size_t handles = HandleTable::LiveCount();
    try {
        // Scenes and templates come in through different calls, and both have to refuse the file
        // with the same message.
        if (std::string(deep.folder) == "Scenes")
            SceneManager::LoadScene("Deep");
        else
            Instantiate("Deep");
        FAIL() << "loaded";
    } catch (const FormatError& e) {
        const std::string what = e.what();
        // Equality also proves that the message stays short, however large the file is.
        EXPECT_EQ(what, assets.Root() + "/" + deep.folder + "/Deep.json: " + deep.message);
    }
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    EXPECT_EQ(HandleTable::LiveCount(), handles);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeepSceneFiles, ::testing::ValuesIn(DeepFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, ObjectsNestedUpToTheLimitLoadAndGo) {
    // 254 generations put the innermost object at depth 511.
    const std::string objects = R"({"objects": [)" + Generations(254, R"({"name": "Last"})") + "]";
    // Brackets in a text are no nesting, an escaped quote does not end it.
    const std::string brackets = std::string(600, '[') + "\\\"" + std::string(600, '{');
    // The note holds 600 open brackets and 600 open braces, more than the limit, on both sides of
    // an escaped quote. The error about the unknown key shows that the nesting check let the text
    // pass and the scene itself was looked at.
    Scene("Noted", objects + R"(, "note": ")" + brackets + "\"}");
    try {
        SceneManager::LoadScene("Noted");
        FAIL() << "an unknown key at the top still fails";
    } catch (const FormatError& e) {
        EXPECT_THAT(e.what(), HasSubstr("unknown key \"note\""));
    }

    Scene("Deepest", objects + "}");
    // Counted before the load, so the last check also covers the objects the scene brings in.
    const std::size_t handles = HandleTable::LiveCount();
    SceneManager::LoadScene("Deepest");
    SceneObject& root = *SceneManager::ActiveScene().RootObjects().at(0);
    Transform* last = &root.GetTransform();
    int generations = 0;
    // Each object here has at most one child, so following the first one leads to the innermost.
    // The loop counts the steps down: 255 objects, 254 steps.
    for (; last->ChildCount() > 0; ++generations) last = &last->GetChild(0);
    EXPECT_EQ(generations, 254);
    EXPECT_EQ(last->GetSceneObject().Name(), "Last");
    // The whole chain runs a frame first and is removed in the second Step, so both have to cope
    // with its full depth.
    Headless::Step();
    Destroy(root);
    Headless::Step();
    EXPECT_EQ(HandleTable::LiveCount(), handles);
}

TEST_F(SceneFiles, AHugeBadValueIsQuotedInAFewCharacters) {
    Scene("Huge",
          R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"Count": ")" +
              std::string(4'000'000, 'x') + R"("}}]}]})");
    try {
        SceneManager::LoadScene("Huge");
        FAIL();
    } catch (const FormatError& e) {
        // One quote and 56 letters make 57 characters before the dots. EndsWith makes sure that
        // nothing of the four million follows them.
        EXPECT_THAT(e.what(),
                    ::testing::EndsWith("field 'Count': expected an integer, got \"" + std::string(56, 'x') + "..."));
    }
}

TEST_F(SceneFiles, AMissingSceneNamesTheNameAndTheFolder) {
    try {
        // A missing scene is an ArgumentError, because the name given by the caller is wrong;
        // FormatError is for files that exist but cannot be used.
        SceneManager::LoadScene("Level_99");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Level_99'"));
        EXPECT_THAT(e.what(), HasSubstr(assets.Root() + "/Scenes"));
    }
    // That file does exist, written in SetUp, so the refusal is about a name that leads out of the
    // scene folder and not about a missing file.
    EXPECT_THROW(SceneManager::LoadScene("../Templates/Enemy"), ArgumentError);
    EXPECT_THROW(SceneManager::LoadScene(""), ArgumentError);
    // Asked for directly, an unknown template is an ArgumentError too. Named inside a scene file,
    // as in the "MissingTemplate" case, it is a FormatError of that file.
    EXPECT_THROW(Instantiate("Ghost"), ArgumentError);
}

} // namespace
