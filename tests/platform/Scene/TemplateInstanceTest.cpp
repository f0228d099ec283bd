/*
 * Checks how a scene or template file places instances of templates and overrides parts of them.
 * The tests write JSON into the fixture's assets, load it through SceneManager and then compare
 * the resulting tree by path: names, flags, transforms, component fields and references. Overrides
 * are laid over the template key by key, and ids are resolved separately for each instance. The
 * last test loads faulty entries and expects a FormatError that says where the fault is, with no
 * handles and no log lines left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "platform/Scene/Everything.h"
#include "platform/Scene/ProbeSceneTest.h"

using namespace Platform;
using namespace Fixtures;
using ::testing::HasSubstr;

namespace {

// The tests rely on its details: Target refers to the id "body" inside the template, which shows
// whose Body an instance gets; Shadow starts inactive, so that an override can be seen to switch
// it on; and the Probe writes to the log that the tests count.
const char* const StickmanTemplate = R"({"name": "Stickman", "tag": "Stickman",
  "transform": {"rotation": [0, 90, 0], "scale": [0.5, 0.5, 0.5]},
  "components": [
    {"type": "Everything", "fields": {"Count": 1, "Title": "template", "Offset": [1, 2, 3], "Target": "body"}},
    {"type": "Probe"}],
  "children": [
    {"name": "Body", "id": "body", "components": [{"type": "Everything", "fields": {"Title": "body"}}]},
    {"name": "Shadow", "active": false}]})";

class TemplateInstances : public ProbeSceneTest {
protected:
    // The base SetUp runs first because the template is written into the assets that the base
    // class provides.
    void SetUp() override {
        ProbeSceneTest::SetUp();
        assets.Write("Templates/Stickman.json", StickmanTemplate);
    }
    void Scene(const std::string& name, const std::string& json) { assets.Write("Scenes/" + name + ".json", json); }
    static SceneObject& At(const std::string& path) { return Headless::FindByPath(path); }
    // Only for paths whose object has an Everything: the component pointer is dereferenced without
    // a check.
    static Everything& All(const std::string& path) { return *At(path).GetComponent<Everything>(); }
};

TEST_F(TemplateInstances, AnInstanceIsTheTemplatesTreeWithWhatTheSceneSaysOverIt) {
    Scene("Level", R"({"objects": [
      {"name": "Items", "children": [
        {"template": "Stickman", "name": "Red", "id": "red", "transform": {"position": [1, 0, 2]},
         "components": [{"type": "Everything", "id": "redAll", "fields": {"Feeling": "Angry", "Other": "holder"}}],
         "children": [{"name": "Body", "components": [{"type": "Everything", "enabled": false,
                                                       "fields": {"Title": "red body"}}]},
                      {"name": "Shadow", "active": true}]},
        {"template": "Stickman", "tag": "Untagged", "active": false}]},
      {"name": "Holder", "id": "holder", "components": [
         {"type": "Probe"}, {"type": "Everything", "fields": {"Target": "red", "Targets": ["redAll"]}}]}]})");
    SceneManager::LoadScene("Level");

    SceneObject& items = At("Items");
    // Fatal on a mismatch, because Child(1) is read below.
    ASSERT_EQ(items.ChildCount(), 2u);
    SceneObject& red = At("Items/Red");
    SceneObject& plain = At("Items/Stickman");
    EXPECT_EQ(&items.Child(1), &plain) << "an instance not renamed keeps the template's name";

    EXPECT_EQ(red.Tag(), "Stickman");
    EXPECT_EQ(plain.Tag(), "Untagged");
    EXPECT_TRUE(red.ActiveSelf());
    EXPECT_FALSE(plain.ActiveSelf());
    EXPECT_EQ(red.GetTransform().LocalPosition(), (Vector3{1, 0, 2}));
    // The scene gives Red a transform with only a position, so the template's rotation and scale
    // have to survive; a transform replaced as a whole would lose them.
    EXPECT_EQ(red.GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 0.5f})) << "what is not said stays";
    EXPECT_NEAR(red.GetTransform().LocalEulerAngles().y, 90, 1e-3f);

    EXPECT_EQ(All("Items/Red").Feeling, Mood::Angry);
    EXPECT_EQ(All("Items/Red").Count, 1) << "the template's own value";
    EXPECT_EQ(All("Items/Red").Title, "template");
    EXPECT_EQ(All("Items/Stickman").Feeling, Mood::Calm);
    EXPECT_EQ(All("Items/Red/Body").Title, "red body");
    EXPECT_FALSE(All("Items/Red/Body").Enabled());
    EXPECT_EQ(All("Items/Stickman/Body").Title, "body");
    EXPECT_TRUE(At("Items/Red/Shadow").ActiveSelf());
    EXPECT_FALSE(At("Items/Stickman/Shadow").ActiveSelf());

    // References inside the template point into each instance's own tree.
    EXPECT_EQ(All("Items/Red").Target.Get(), &At("Items/Red/Body"));
    // Both instances come from the same text with the same id "body", so a single table of ids for
    // the whole scene would point both Targets at one Body.
    EXPECT_EQ(All("Items/Stickman").Target.Get(), &At("Items/Stickman/Body"));
    // The scene's ids reach into instances and out of them.
    EXPECT_EQ(All("Items/Red").Other.Get(), At("Holder").GetComponent<Probe>());
    // The kind of the field decides what an id yields. Other names the object "holder" and gets
    // the Probe on it, while Targets names the component "redAll" and gets the object Red that
    // carries it.
    EXPECT_EQ(All("Holder").Target.Get(), &red);
    ASSERT_EQ(All("Holder").Targets.size(), 1u);
    EXPECT_EQ(All("Holder").Targets[0].Get(), &red);

    // Two Stickman instances with a Probe each, plus the Probe on Holder, make three.
    const auto creates = std::count(ProbeLog::Lines().begin(), ProbeLog::Lines().end(), "p.create");
    EXPECT_EQ(creates, 3) << "each instance is made like any object of the scene";
    Headless::Step();
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// Three layers meet in one Body: Stickman gives the title "body", Hole changes it to "queued", and
// the scene sets only Count to 5. The title must remain "queued", so a later layer may replace
// nothing but the fields it names.
TEST_F(TemplateInstances, TemplatesHoldInstancesOfOtherTemplates) {
    assets.Write("Templates/Hole.json", R"({"name": "Hole", "children": [
        {"template": "Stickman", "name": "Queued", "children": [
           {"name": "Body", "components": [{"type": "Everything", "fields": {"Title": "queued"}}]}]}]})");
    // The entry "Queued" names no template here: it addresses the child that Hole already has,
    // although that child is itself an instance.
    Scene("Level", R"({"objects": [{"template": "Hole", "name": "Left", "children": [
        {"name": "Queued", "transform": {"position": [0, 1, 0]},
         "children": [{"name": "Body", "components": [{"type": "Everything", "fields": {"Count": 5}}]}]}]}]})");
    SceneManager::LoadScene("Level");
    EXPECT_EQ(All("Left/Queued/Body").Title, "queued") << "the outer template's say";
    EXPECT_EQ(All("Left/Queued/Body").Count, 5) << "the scene's say";
    EXPECT_EQ(At("Left/Queued").GetTransform().LocalPosition(), (Vector3{0, 1, 0}));
    // The id "body" belongs to Stickman, two levels down, and must still lead to the Body under
    // this Queued.
    EXPECT_EQ(All("Left/Queued").Target.Get(), &At("Left/Queued/Body"));

    SceneObject& made = Instantiate("Hole");
    EXPECT_EQ(made.Child(0).Name(), "Queued") << "Instantiate reads them too";
}

// A child entry that names a template is no override but a further child;
// one without a template must still name a child of the template.
TEST_F(TemplateInstances, AnInstanceAddsInstancesAsFurtherChildren) {
    Scene("Level", R"({"objects": [
      {"template": "Stickman", "name": "Red", "children": [
        {"template": "Stickman", "name": "Rider", "id": "rider", "transform": {"position": [0, 1, 0]},
         "children": [{"name": "Body", "components": [{"type": "Everything", "fields": {"Title": "rider"}}]}]},
        {"name": "Shadow", "active": true}]},
      {"name": "Holder", "components": [{"type": "Everything", "fields": {"Target": "rider"}}]}]})");
    SceneManager::LoadScene("Level");
    SceneObject& red = At("Red");
    // Body and Shadow come from the template and Rider is the third. Rider is written before the
    // Shadow override in the scene, yet it must land at index 2, so the order of the entries does
    // not move the template's own children.
    ASSERT_EQ(red.ChildCount(), 3u);
    EXPECT_EQ(red.Child(2).Name(), "Rider") << "after the template's own children";
    EXPECT_TRUE(At("Red/Shadow").ActiveSelf());
    EXPECT_EQ(All("Red/Rider/Body").Title, "rider");
    EXPECT_EQ(All("Red/Rider").Target.Get(), &At("Red/Rider/Body")) << "its own template's references stay inside it";
    EXPECT_EQ(All("Holder").Target.Get(), &At("Red/Rider")) << "the scene's ids reach it";
    EXPECT_EQ(At("Red/Rider").GetTransform().LocalPosition(), (Vector3{0, 1, 0}));

    Scene("Bad", R"({"objects": [{"template": "Stickman", "children": [{"template": "Nothing"}]}]})");
    try {
        SceneManager::LoadScene("Bad");
        ADD_FAILURE() << "loaded";
    } catch (const FormatError& e) {
        // The outer instance has no name of its own and goes by the template's, Stickman. The
        // inner one has neither a name nor a template that could lend one, so its index stands in
        // the path.
        EXPECT_THAT(e.what(), HasSubstr("object 'Stickman/[0]': no template \"Nothing\""));
    }
}

// One faulty entry and the pieces its error must contain. The pieces are looked for one by one, so
// the parts of the text between them stay free to change.
struct BadOverride {
    const char* name;
    const char* entry; // an object entry under "Items"
    std::vector<std::string> message;
};

TEST_F(TemplateInstances, ABadOverrideNamesTheFileTheObjectAndTheField) {
    // A template whose root is an instance of itself: reading it has to stop with an error instead
    // of recursing without end.
    assets.Write("Templates/Loop.json", R"({"template": "Loop"})");
    // The fault lies in the template and not in the scene, so the message has to name both files:
    // the scene's object first, then the template's file, object and field.
    assets.Write("Templates/Broken.json", R"({"name": "Broken", "components": [
        {"type": "Everything", "fields": {"Count": "many"}}]})");
    // In the "dangling reference" row the id "body" does exist, but only inside Stickman, and a
    // scene cannot refer to it from outside. In the row where a child entry names a template, the
    // name Body is already taken by a child of Stickman, so the entry counts as an override, and
    // there "template" is an unknown key.
    const BadOverride cases[] = {
        {"unknown field",
         R"({"template": "Stickman", "name": "Red", "components": [
            {"type": "Everything", "fields": {"Sped": 1}}]})",
         {"object 'Items/Red', component 'Everything', field 'Sped': unknown field of Everything"}},
        {"wrong kind",
         R"({"template": "Stickman", "name": "Red", "components": [
            {"type": "Everything", "fields": {"Count": "x"}}]})",
         {"object 'Items/Red', component 'Everything', field 'Count': expected an integer"}},
        {"a child's field",
         R"({"template": "Stickman", "name": "Red", "children": [{"name": "Body", "components": [
            {"type": "Everything", "fields": {"Feeling": "Happy"}}]}]})",
         {"object 'Items/Red/Body', component 'Everything', field 'Feeling': unknown Mood name \"Happy\""}},
        {"dangling reference",
         R"({"template": "Stickman", "name": "Red", "components": [
            {"type": "Everything", "fields": {"Target": "body"}}]})",
         {"field 'Target': dangling reference", "\"body\""}},
        {"no such component",
         R"({"template": "Stickman", "name": "Red", "components": [{"type": "AdditiveLoader"}]})",
         {"object 'Items/Red', component 'AdditiveLoader': the template gives this object no AdditiveLoader"}},
        {"unknown component type",
         R"({"template": "Stickman", "name": "Red", "components": [{"type": "Nope"}]})",
         {"component 'Nope': unknown component type"}},
        {"no such child",
         R"({"template": "Stickman", "name": "Red", "children": [{"name": "Hat"}]})",
         {"object 'Items/Red/Hat': the template has no such child here"}},
        {"unknown key",
         R"({"template": "Stickman", "name": "Red", "colour": "red"})",
         {"object 'Items/Red': unknown key \"colour\" of a template instance"}},
        {"a child entry names a template",
         R"({"template": "Stickman", "name": "Red", "children": [
            {"name": "Body", "template": "Stickman"}]})",
         {"object 'Items/Red/Body': unknown key \"template\""}},
        {"bad transform",
         R"({"template": "Stickman", "name": "Red", "transform": {"position": [1, "a", 0]}})",
         {"object 'Items/Red', component 'Transform', field 'position[1]': expected a number"}},
        {"bad active flag",
         R"({"template": "Stickman", "name": "Red", "active": 1})",
         {"object 'Items/Red': \"active\" is true or false"}},
        {"missing template", R"({"template": "Ghost", "name": "G"})", {"object 'Items/G': no template \"Ghost\" in"}},
        {"template not a name", R"({"template": 3})", {"object 'Items/[0]': \"template\" is the name of a template"}},
        {"template out of the folder", R"({"template": "../Scenes/Level"})", {"would leave the assets folder"}},
        {"a template inside itself", R"({"template": "Loop"})", {"stands inside itself (Loop > Loop)"}},
        {"a broken template",
         R"({"template": "Broken", "name": "B"})",
         {"object 'Items/B': in the template \"Broken\": ",
          "Broken.json: object 'Broken', component 'Everything', "
          "field 'Count': expected an integer"}},
    };
    for (const BadOverride& c : cases) {
        SCOPED_TRACE(c.name);
        Headless::Options options;
        // The new engine must be pointed at the fixture's folder again, or it would not find the
        // templates written above.
        options.assets = assets.Root();
        Headless::Boot(options);
        // Emptied before the load, so that whatever the log holds afterwards was written by this
        // row.
        ProbeLog::Lines().clear();
        // The entry becomes the first child of Items, which is why the expected paths begin with
        // "Items/" and an entry without a usable name appears as "Items/[0]".
        Scene("Bad", std::string(R"({"objects": [{"name": "Items", "children": [)") + c.entry + "]}]}");
        // Taken after the boot and before the load, so a difference below can come only from
        // objects of the failed scene.
        const std::size_t handles = HandleTable::LiveCount();
        try {
            SceneManager::LoadScene("Bad");
            // Does not leave the test as FAIL would, so the remaining rows still run.
            ADD_FAILURE() << "loaded";
        } catch (const FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr(assets.Root() + "/Scenes/Bad.json: "));
            for (const std::string& part : c.message) EXPECT_THAT(e.what(), HasSubstr(part));
        }
        // Many faults sit deep in the entry, below objects that are fine in themselves; a load
        // that fails must leave none of those behind either.
        EXPECT_EQ(HandleTable::LiveCount(), handles) << "nothing of the file is left";
        EXPECT_TRUE(ProbeLog::Lines().empty()) << "nothing of it ran";
    }
}

} // namespace
