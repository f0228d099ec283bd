/*
 * Turns the JSON scene and template files under the assets root into detached object trees, and
 * lets field readers take typed values out of that JSON. A file is checked for a proper name,
 * parsed once into a cache, then walked by a SceneFileReader: objects, components and ids come
 * first, field values last, so a field can refer to an id that stands further down. A template
 * instance is read by a reader of its own and then overridden by the entry that names it.
 * DataValue carries the JSON value, its place inside the field and the id table, so faults can be
 * reported by position. Scene trees go back to the caller detached, while a template's tree is
 * handed to the Runtime, which brings it to life.
 */
#include "Platform/Scene/SceneLoader.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Core/WholeFile.h"
#include "Platform/Scene/FieldKinds.h"
#include "Platform/Scene/JsonDocument.h"
#include "Platform/Scene/LoadContext.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneTree.h"
#include "Platform/Services/Resources.h"

namespace fs = std::filesystem;

namespace Platform {

using Json = nlohmann::ordered_json;

namespace {

std::string Shown(const Json& value) { return JsonDocument::Excerpt(value); }

// Prints a range limit of AsWhole without a decimal point. A value above the largest long long
// goes through the unsigned type, since converting it to the signed one is undefined; negative
// limits take the second return.
std::string WholeText(long double v) {
    if (v > static_cast<long double>(std::numeric_limits<long long>::max()))
        return std::to_string(static_cast<unsigned long long>(v));
    return std::to_string(static_cast<long long>(v));
}

} // namespace

// ---- DataValue

DataValue::DataValue(const Json& json, const LoadContext* context, std::string location)
    : MyJson(&json), MyContext(context), MyLocation(std::move(location)) {}

bool DataValue::IsNull() const { return MyJson->is_null(); }
bool DataValue::IsBool() const { return MyJson->is_boolean(); }
bool DataValue::IsNumber() const { return MyJson->is_number(); }
bool DataValue::IsString() const { return MyJson->is_string(); }
bool DataValue::IsArray() const { return MyJson->is_array(); }
bool DataValue::IsObject() const { return MyJson->is_object(); }

// Throws in every case, so the As... readers below run on past their check only when the JSON has
// the right kind. The exception carries the location apart from the text, and the file reader adds
// file, object and field to it.
void DataValue::Fail(const std::string& expected) const {
    throw FieldValueError(MyLocation, "expected " + expected + ", got " + Shown(*MyJson));
}

void DataValue::Error(const std::string& detail) const { throw FieldValueError(MyLocation, detail); }

bool DataValue::AsBool() const {
    if (!IsBool()) Fail("true or false");
    return MyJson->get<bool>();
}

// Takes whole and fractional numbers alike. Whole numbers beyond 2^53 may be rounded by the
// conversion to double; AsWhole reads them by their integer kind instead.
double DataValue::AsNumber() const {
    if (!IsNumber()) Fail("a number");
    return MyJson->get<double>();
}

// Gives a whole number within min and max, both included. A float with no fraction counts as
// whole, so 3.0 is read as 3 while 3.5 fails. The unsigned test must come before the integer one,
// because the JSON library calls unsigned numbers integers too: 18446744073709551615 read as int64
// would turn into -1.
long double DataValue::AsWhole(long double min, long double max, const std::string& what) const {
    const Json& j = *MyJson;
    long double value;
    if (j.is_number_unsigned())
        value = static_cast<long double>(j.get<std::uint64_t>());
    else if (j.is_number_integer())
        value = static_cast<long double>(j.get<std::int64_t>());
    else if (j.is_number_float() && std::isfinite(j.get<double>()) && std::floor(j.get<double>()) == j.get<double>())
        value = static_cast<long double>(j.get<double>());
    else
        Fail("an " + what);
    // The check is made in long double, before the caller narrows the value to its own type, so an
    // out-of-range number is reported and does not wrap.
    if (value < min || value > max)
        Error("the " + what + " " + Shown(j) + " is out of range (" + WholeText(min) + " to " + WholeText(max) + ")");
    return value;
}

std::string DataValue::AsString() const {
    if (!IsString()) Fail("a text");
    return MyJson->get<std::string>();
}

std::size_t DataValue::Size() const {
    if (!IsArray()) Fail("a list");
    return MyJson->size();
}

// The result points into the same JSON document and does not own it, so the document must outlive
// it. The index is added to the location: element 2 of \"Rows\" becomes \"Rows[2]\".
DataValue DataValue::Element(std::size_t index) const {
    if (!IsArray() || index >= MyJson->size()) Fail("a list of more than " + std::to_string(index) + " elements");
    return DataValue((*MyJson)[index], MyContext, MyLocation + "[" + std::to_string(index) + "]");
}

// Keys come in the order of the file, because the documents are parsed into ordered JSON.
std::vector<std::string> DataValue::Keys() const {
    if (!IsObject()) Fail("an object");
    std::vector<std::string> keys;
    for (const auto& item : MyJson->items()) keys.push_back(item.key());
    return keys;
}

// A missing key gives nullopt, while a key written with null gives a value whose IsNull is true.
// With an empty location the key stands alone, so that no location begins with a dot.
std::optional<DataValue> DataValue::Member(const std::string& key) const {
    if (!IsObject()) Fail("an object");
    auto it = MyJson->find(key);
    if (it == MyJson->end()) return std::nullopt;
    return DataValue(*it, MyContext, MyLocation.empty() ? key : MyLocation + "." + key);
}

namespace {

// Never returns null: both a value without a context and an unknown id throw. The table holds only
// the ids of the file being read, so an id inside an instantiated template can't be reached from
// the file around it.
Entity* EntityById(const DataValue& v, const LoadContext* context, const std::string& id) {
    if (!context) v.Error("references by id are only read from a scene or template file");
    Entity* e = context->FindId(id);
    if (!e) v.Error("dangling reference: no object or component has the id \"" + id + "\" in this file");
    return e;
}

} // namespace

// The id of a component is accepted as well and stands for the object that owns it.
Handle DataValue::ObjectById(const std::string& id) const {
    Entity* e = EntityById(*this, MyContext, id);
    if (auto* component = dynamic_cast<Component*>(e)) return component->GetSceneObject().GetHandle();
    return e->GetHandle();
}

// An id that names a component must name one that matches. An id that names an object picks its
// first matching component in component order, so when several match, the component needs an id of
// its own to be chosen.
Handle DataValue::ComponentById(const std::string& id, bool (*matches)(const Component&),
                                const std::string& kind) const {
    Entity* e = EntityById(*this, MyContext, id);
    if (auto* component = dynamic_cast<Component*>(e)) {
        if (!matches(*component)) Error("the id \"" + id + "\" names a " + component->Type().name + ", not a " + kind);
        return component->GetHandle();
    }
    // The file reader enters only objects and components in the id table, so what is not a
    // component here is a SceneObject.
    auto& object = static_cast<SceneObject&>(*e);
    for (const auto& component : object.Components())
        if (matches(*component)) return component->GetHandle();
    Error("the object \"" + id + "\" has no " + kind);
}

// Checks that the name is acceptable and the file exists; the template's content is not parsed
// here. A name refused by TemplateExists is turned into a field error, so that the report gets the
// location of the value.
void DataValue::CheckTemplate(const std::string& name) const {
    try {
        if (SceneLoader::TemplateExists(name)) return;
    } catch (const ArgumentError& e) {
        Error(e.what());
    }
    Error("no template \"" + name + "\" in " + SceneManager::AssetsRoot() + "/Templates");
}

// Resolves each {\"target\", \"method\"} entry to a component handle and a method, and adds it
// behind the entries the binding already holds. All targets must exist by then, which holds
// because fields are set after the whole file has been built.
void DataValue::ReadBinding(BindingBase& binding, std::type_index argument) const {
    if (!IsArray()) Fail("a list of {\"target\": id, \"method\": name}");
    for (std::size_t i = 0; i < Size(); ++i) {
        const DataValue entry = Element(i);
        if (!entry.IsObject()) entry.Fail("{\"target\": id, \"method\": name}");
        std::string target, method, type;
        for (const std::string& key : entry.Keys()) {
            // Member can't be empty here, as the key has just come from Keys of the same value.
            const DataValue value = *entry.Member(key);
            if (key == "target")
                target = value.AsString();
            else if (key == "method")
                method = value.AsString();
            else if (key == "component")
                type = value.AsString();
            else
                value.Error("unknown key of a binding");
        }
        if (target.empty() || method.empty()) entry.Error("a binding needs a \"target\" and a \"method\"");

        // A target that is a component is the only candidate; a target that is an object offers
        // all its components in order.
        Entity* e = EntityById(entry, MyContext, target);
        std::vector<Component*> candidates;
        if (auto* component = dynamic_cast<Component*>(e))
            candidates.push_back(component);
        else
            for (const auto& component : static_cast<SceneObject*>(e)->Components())
                candidates.push_back(component.get());

        Component* chosen = nullptr;
        const MethodInfo* found = nullptr;
        // The first candidate that publishes the method wins. The optional \"component\" must
        // equal the type's own name, so naming a base type does not find a derived component.
        for (Component* c : candidates) {
            if (!type.empty() && c->Type().name != type) continue;
            if (const MethodInfo* m = c->Type().FindMethod(method)) {
                chosen = c;
                found = m;
                break;
            }
        }
        if (!chosen)
            entry.Error("\"" + target + "\" has no " + (type.empty() ? std::string("component") : type) +
                        " that publishes \"" + method + "\"");
        // The argument is checked only for the component already chosen; a later one with a method
        // of the same name is not tried.
        if (!BindingBase::Accepts(*found, argument))
            entry.Error(chosen->Type().name + "." + method + " takes an argument this binding does not pass");
        binding.MutableEntries().push_back({chosen->GetHandle(), found});
    }
}

// ---- files

namespace {

struct Files {
    std::map<std::string, std::shared_ptr<const Json>> parsed;
};

// The cache is allocated once and never deleted, so it stays usable while other static objects are
// being destroyed.
Files& FileCache() {
    static Files* files = new Files;
    return *files;
}

// Runs before a name becomes part of a path. The path check's own error is replaced by one that
// says whether a scene or a template was meant.
void CheckName(const std::string& name, const char* what) {
    if (name.empty()) throw ArgumentError(std::string("A ") + what + " needs a name.");
    try {
        Resources::CheckPath(name);
    } catch (const ArgumentError&) {
        throw ArgumentError(std::string("The ") + what + " name '" + name + "' would leave the assets folder.");
    }
}

// Returns the cached document for the path, or reads and parses the file. A failed read or parse
// throws before the cache is touched, so the next call tries again. A file changed on disk is not
// seen until ClearCache.
std::shared_ptr<const Json> Parse(const fs::path& file) {
    auto& cache = FileCache().parsed;
    const std::string key = file.string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::optional<std::string> text = WholeFile::Read(file);
    if (!text) throw IOError(key + ": cannot be read.");
    auto doc = std::make_shared<const Json>(JsonDocument::Parse(*text, key));
    cache.emplace(key, doc);
    return doc;
}

fs::path SceneFile(const std::string& name) {
    return fs::path(SceneManager::AssetsRoot()) / "Scenes" / (name + ".json");
}
fs::path TemplateFile(const std::string& name) {
    return fs::path(SceneManager::AssetsRoot()) / "Templates" / (name + ".json");
}

// The error_code form makes a path that can't be examined count as no file, where the plain form
// would throw.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// "Items" and "[2].Price" make "Items[2].Price"; "Row" and "Price" make "Row.Price".
std::string Join(const std::string& field, const std::string& location) {
    if (location.empty()) return field;
    return field + (location.front() == '[' ? "" : ".") + location;
}

} // namespace

namespace {

// Builds the trees of one file; on any fault what it built goes with it.
class SceneFileReader {
public:
    // `templates`: the templates being read around this file, outermost
    // first, so that one holding an instance of itself is found.
    explicit SceneFileReader(std::string file, std::vector<std::string> templates = {})
        : MyFile(std::move(file)), MyTemplates(std::move(templates)) {}
    // MyFields points at components owned by the trees in MyRoots, and MyContext knows the same
    // entities by id, so a reader stays with the one set of trees it builds.
    SceneFileReader(const SceneFileReader&) = delete;
    SceneFileReader& operator=(const SceneFileReader&) = delete;

    // Unknown top-level keys are refused, not skipped, so a misspelt \"objects\" is reported by
    // its name. An empty list is valid and gives no roots.
    std::vector<std::unique_ptr<SceneObject>> ReadScene(const Json& doc) {
        if (!doc.is_object()) FailFile("a scene file holds {\"objects\": [...]}");
        for (const auto& item : doc.items())
            if (item.key() != "objects") FailFile("unknown key \"" + item.key() + "\" at the top");
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) FailFile("a scene file holds {\"objects\": [...]}");
        for (std::size_t i = 0; i < objects->size(); ++i) Build((*objects)[i], nullptr, "", i);
        return Finish();
    }

    // Build without a parent adds exactly one root or throws, whether the entry is a plain object
    // or itself an instance of another template, so front() exists.
    std::unique_ptr<SceneObject> ReadTemplate(const Json& doc) {
        Build(doc, nullptr, "", 0);
        return std::move(Finish().front());
    }

private:
    // Field values put off until the whole file is built. The component is owned by the tree, and
    // fields points into the parsed document, which the callers keep alive through their shared
    // pointer until the reader is done.
    struct PendingFields {
        Component* component;
        const Json* fields;
        std::string path;
    };

    // Sets the fields in the order they were met, when every id of the file is known, then gives
    // the trees away. The reader is empty afterwards and serves for one file only.
    std::vector<std::unique_ptr<SceneObject>> Finish() {
        for (const PendingFields& p : MyFields) SetFields(p);
        return std::move(MyRoots);
    }

    [[noreturn]] void FailFile(const std::string& detail) const { throw FormatError(MyFile + ": " + detail); }

    // Builds the message from the parts that are known; an empty component or field is left out.
    [[noreturn]] void Fail(const std::string& path, const std::string& component, const std::string& field,
                           const std::string& detail) const {
        std::string message = MyFile + ": object '" + path + "'";
        if (!component.empty()) message += ", component '" + component + "'";
        if (!field.empty()) message += ", field '" + field + "'";
        throw FormatError(message + ": " + detail);
    }

    // Ids are unique within one file across objects and components together. Two instances of a
    // template don't clash, because each is read with an id table of its own.
    void AddId(const Json& id, Entity& entity, const std::string& path, const std::string& component) {
        if (!id.is_string() || id.get<std::string>().empty())
            Fail(path, component, "", "an \"id\" is a text that is not empty");
        if (!MyContext.AddId(id.get<std::string>(), entity))
            Fail(path, component, "", "the id \"" + id.get<std::string>() + "\" is used twice");
    }

    // Children recurse, as do field values in their readers: both are bounded by
    // the nesting depth that JsonDocument::Parse lets through.
    void Build(const Json& entry, SceneObject* parent, const std::string& parentPath, std::size_t index) {
        // The path used in errors while no name is known: the third child of \"Level/Row\" is
        // \"Level/Row/[2]\", the first root \"[0]\".
        const std::string unnamed = (parentPath.empty() ? "" : parentPath + "/") + "[" + std::to_string(index) + "]";
        if (!entry.is_object()) Fail(unnamed, "", "", "an object is {\"name\": ..., ...}, not " + Shown(entry));
        if (entry.contains("template")) {
            BuildInstance(entry, parent, parentPath, unnamed);
            return;
        }
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string()) Fail(unnamed, "", "", "an object needs a \"name\" text");
        const std::string path = (parentPath.empty() ? "" : parentPath + "/") + name->get<std::string>();

        for (const auto& item : entry.items()) {
            static const char* const known[] = {"name", "tag", "active", "id", "transform", "components", "children"};
            if (std::find(std::begin(known), std::end(known), item.key()) == std::end(known))
                Fail(path, "", "", "unknown key \"" + item.key() + "\"");
        }

        // The list is checked here but used in two rounds: the components are made before the
        // object exists and attached after it.
        const Json* components = nullptr;
        if (auto c = entry.find("components"); c != entry.end()) {
            if (!c->is_array()) Fail(path, "", "", "\"components\" is a list");
            components = &*c;
        }

        // Each component entry is checked and made before the object, so that
        // a Transform kind given first can take the plain one's place.
        std::vector<std::unique_ptr<Component>> made;
        // Runs parallel to made: entries[i] is the JSON that made[i] came from.
        std::vector<const Json*> entries;
        if (components) {
            for (std::size_t i = 0; i < components->size(); ++i) {
                const Json& ce = (*components)[i];
                const ComponentType& t = ComponentEntryType(ce, path);
                // Abstract types are registered without a create function, so this check must
                // stand before the call below.
                if (!t.create) Fail(path, t.name, "", "the type \"" + t.name + "\" is abstract and cannot be created");
                if (t.IsA(Transform::StaticType()) && i != 0)
                    Fail(path, t.name, "", "a Transform kind can only be the first component");
                made.push_back(t.create());
                entries.push_back(&ce);
            }
        }

        // Moving the Transform out leaves made[0] null while its entry stays in the list;
        // ownTransform remembers this for the attach loop.
        std::unique_ptr<Component> transform;
        if (!made.empty() && made.front()->Type().IsA(Transform::StaticType())) transform = std::move(made.front());
        const bool ownTransform = transform != nullptr;
        std::unique_ptr<SceneObject> owned = SceneTree::NewObject(name->get<std::string>(), std::move(transform));
        SceneObject* object = owned.get();
        // From here on it goes with the tree on a fault.
        if (parent)
            SceneTree::Link(std::move(owned), parent, nullptr);
        else
            MyRoots.push_back(std::move(owned));

        ReadObjectKeys(entry, *object, path);
        // With a Transform of its own, entry 0 stands for the one the object already has, so it is
        // not attached again and only its keys are read. For [Transform kind, A, B] the loop
        // attaches A and B, in file order.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Component* c = (i == 0 && ownTransform) ? &object->GetTransform() : made[i].get();
            if (c != &object->GetTransform()) SceneTree::Attach(*object, std::move(made[i]));
            ReadComponentKeys(*entries[i], *c, path);
        }

        if (auto children = entry.find("children"); children != entry.end()) {
            if (!children->is_array()) Fail(path, "", "", "\"children\" is a list");
            for (std::size_t i = 0; i < children->size(); ++i) Build((*children)[i], object, path, i);
        }
    }

    // What a component entry names, checked: {"type", "id", "enabled", "fields"}.
    const ComponentType& ComponentEntryType(const Json& ce, const std::string& path) const {
        // Checks the shape of the whole entry before anything is made from it, for new components
        // and for overrides alike. ReadComponentKeys relies on this and reads \"enabled\" and
        // \"fields\" without testing their kinds.
        if (!ce.is_object()) Fail(path, "", "", "a component is {\"type\": ..., ...}, not " + Shown(ce));
        auto type = ce.find("type");
        if (type == ce.end() || !type->is_string()) Fail(path, "", "", "a component needs a \"type\" text");
        const std::string typeName = type->get<std::string>();
        for (const auto& item : ce.items())
            if (item.key() != "type" && item.key() != "id" && item.key() != "enabled" && item.key() != "fields")
                Fail(path, typeName, "", "unknown key \"" + item.key() + "\"");
        const ComponentType* t = ComponentRegistry::Find(typeName);
        if (!t) Fail(path, typeName, "", "unknown component type \"" + typeName + "\"");
        auto enabled = ce.find("enabled");
        if (enabled != ce.end() && !enabled->is_boolean())
            Fail(path, typeName, "", "\"enabled\" is true or false, not " + Shown(*enabled));
        auto fields = ce.find("fields");
        if (fields != ce.end() && !fields->is_object())
            Fail(path, typeName, "", "\"fields\" is an object, not " + Shown(*fields));
        return *t;
    }

    // The enabled flag and id of a component entry; its fields wait for the whole file.
    void ReadComponentKeys(const Json& ce, Component& c, const std::string& path) {
        if (auto enabled = ce.find("enabled"); enabled != ce.end()) c.SetEnabled(enabled->get<bool>());
        if (auto id = ce.find("id"); id != ce.end()) AddId(*id, c, path, c.Type().name);
        // Only the place of the fields is noted here, since they may refer to ids that come later
        // in the file.
        if (auto fields = ce.find("fields"); fields != ce.end()) MyFields.push_back({&c, &*fields, path});
    }

    // The tag, active flag, id and transform of an object entry.
    void ReadObjectKeys(const Json& entry, SceneObject& object, const std::string& path) {
        if (auto tag = entry.find("tag"); tag != entry.end()) {
            if (!tag->is_string()) Fail(path, "", "", "\"tag\" is a text, not " + Shown(*tag));
            object.SetTag(tag->get<std::string>());
        }
        if (auto active = entry.find("active"); active != entry.end()) {
            if (!active->is_boolean()) Fail(path, "", "", "\"active\" is true or false, not " + Shown(*active));
            object.SetActive(active->get<bool>());
        }
        if (auto id = entry.find("id"); id != entry.end()) AddId(*id, object, path, "");
        // The transform is written at once, unlike component fields, because its values are plain
        // vectors that need no ids.
        if (auto t = entry.find("transform"); t != entry.end()) ReadTransform(*t, object.GetTransform(), path);
    }

    // An object entry that names a template: a copy of the template's tree,
    // then what the entry says over it.
    void BuildInstance(const Json& entry, SceneObject* parent, const std::string& parentPath,
                       const std::string& unnamed) {
        // The template is read completely, its own fields included, before the entry's changes are
        // applied. Fields given by the entry are set in this reader's Finish, so they come after
        // the template's values and win.
        const Json& templateName = entry.at("template");
        if (!templateName.is_string() || templateName.get<std::string>().empty())
            Fail(unnamed, "", "", "\"template\" is the name of a template, not " + Shown(templateName));
        auto name = entry.find("name");
        if (name != entry.end() && !name->is_string()) Fail(unnamed, "", "", "\"name\" is a text, not " + Shown(*name));
        const std::string prefix = parentPath.empty() ? "" : parentPath + "/";
        // Until the template is read, errors use the entry's name or its index; afterwards path
        // uses the object's real name, which may come from the template.
        const std::string where = name != entry.end() ? prefix + name->get<std::string>() : unnamed;
        std::unique_ptr<SceneObject> owned = ReadTemplateTree(templateName.get<std::string>(), where);
        if (name != entry.end()) owned->SetName(name->get<std::string>());
        const std::string path = prefix + owned->Name();
        SceneObject& object = *owned;
        if (parent)
            SceneTree::Link(std::move(owned), parent, nullptr);
        else
            MyRoots.push_back(std::move(owned));
        Override(entry, object, path, true);
    }

    // A template's tree as its own file describes it, fields set.
    std::unique_ptr<SceneObject> ReadTemplateTree(const std::string& name, const std::string& where) {
        try {
            CheckName(name, "template");
        } catch (const ArgumentError& e) {
            Fail(where, "", "", e.what());
        }
        const fs::path file = TemplateFile(name);
        if (!IsFile(file)) Fail(where, "", "", "no template \"" + name + "\" in " + file.parent_path().string());
        // A copy, so the chain holds only the templates around this one. A template may therefore
        // hold two instances of the same other template side by side without being taken for a
        // loop.
        std::vector<std::string> chain = MyTemplates;
        // With A holding an instance of A, the first read starts with an empty chain, the inner
        // one gets [A], and the next A is found there and refused. A chain that already has 32
        // names is refused too, which bounds the recursion.
        if (std::find(chain.begin(), chain.end(), name) != chain.end() || chain.size() >= MaxTemplateNesting) {
            std::string around;
            for (const std::string& t : chain) around += t + " > ";
            Fail(where, "", "", "the template \"" + name + "\" stands inside itself (" + around + name + ")");
        }
        chain.push_back(name);
        try {
            // The local pointer keeps the document alive for the reader, whose pending fields
            // point into it.
            const std::shared_ptr<const Json> doc = Parse(file);
            SceneFileReader reader(file.string(), std::move(chain));
            return reader.ReadTemplate(*doc);
        } catch (const Platform::Error& e) {
            // Each level of nesting adds its own file, object and template name, so the message
            // leads from the outermost file to the place of the fault.
            Fail(where, "", "", "in the template \"" + name + "\": " + e.what());
        }
    }

    // What an instance entry (or one of its "children" entries, which name a
    // child of the template to change) says over the template's object.
    void Override(const Json& entry, SceneObject& object, const std::string& path, bool root) {
        for (const auto& item : entry.items()) {
            static const char* const known[] = {"name", "tag", "active", "id", "transform", "components", "children"};
            const bool ok = std::find(std::begin(known), std::end(known), item.key()) != std::end(known) ||
                (root && item.key() == "template");
            if (!ok) Fail(path, "", "", "unknown key \"" + item.key() + "\" of a template instance");
        }
        // The \"name\" key is not applied here: for the root BuildInstance has already set it, and
        // for a child it only says which child is meant, so an override can't rename one.
        ReadObjectKeys(entry, object, path);
        if (auto components = entry.find("components"); components != entry.end()) {
            if (!components->is_array()) Fail(path, "", "", "\"components\" is a list");
            for (const Json& ce : *components) {
                const ComponentType& t = ComponentEntryType(ce, path);
                Component* target = nullptr;
                // Takes the first component that is of the named type or derived from it, so an
                // entry for a base type reaches a derived component. An override changes what the
                // template gives and adds no components.
                for (const auto& c : object.Components())
                    if (c->Type().IsA(t)) {
                        target = c.get();
                        break;
                    }
                if (!target) Fail(path, t.name, "", "the template gives this object no " + t.name);
                ReadComponentKeys(ce, *target, path);
            }
        }
        if (auto children = entry.find("children"); children != entry.end()) {
            if (!children->is_array()) Fail(path, "", "", "\"children\" is a list");
            for (std::size_t i = 0; i < children->size(); ++i) {
                const Json& ce = (*children)[i];
                // For an entry that is not an object, name equals end(), which the checks below
                // treat as having no name.
                auto name = ce.is_object() ? ce.find("name") : ce.end();
                // An override never names a template, so an entry that does is a
                // child the instance adds, unless it takes a child's name.
                const auto takesAChildsName = [&] {
                    if (name == ce.end() || !name->is_string()) return false;
                    for (const SceneObject* c : object.Children())
                        if (c->Name() == name->get<std::string>()) return true;
                    return false;
                };
                // Say the template has a child \"Lamp\". An entry with \"template\" and the name
                // \"Post\" is added as a new child. One with \"template\" and the name \"Lamp\"
                // goes on to Override, which refuses the \"template\" key below the root.
                if (ce.is_object() && ce.contains("template") && !takesAChildsName()) {
                    BuildInstance(ce, &object, path, path + "/[" + std::to_string(i) + "]");
                    continue;
                }
                if (!ce.is_object() || name == ce.end() || !name->is_string())
                    Fail(path + "/[" + std::to_string(i) + "]", "", "",
                         "a child of a template instance is {\"name\": the child's name, ...}");
                const std::string childPath = path + "/" + name->get<std::string>();
                SceneObject* child = nullptr;
                // When several children share the name, the first one is changed.
                for (SceneObject* c : object.Children())
                    if (c->Name() == name->get<std::string>()) {
                        child = c;
                        break;
                    }
                if (!child) Fail(childPath, "", "", "the template has no such child here");
                Override(ce, *child, childPath, false);
            }
        }
    }

    // Keys are applied in file order, and those left out keep their value. Each vector starts from
    // the current one, so whatever Read does not set stays as it was, which for an instance is
    // what the template gave.
    void ReadTransform(const Json& block, Transform& t, const std::string& path) {
        if (!block.is_object()) Fail(path, "Transform", "", "\"transform\" is an object, not " + Shown(block));
        for (const auto& item : block.items()) {
            Vector3 v;
            const std::string& key = item.key();
            if (key == "position")
                v = t.LocalPosition();
            else if (key == "rotation")
                v = t.LocalEulerAngles();
            else if (key == "scale")
                v = t.LocalScale();
            else
                Fail(path, "Transform", "", "unknown key \"" + key + "\"");
            try {
                FieldTraits<Vector3>::Read(DataValue(item.value(), &MyContext), v);
            } catch (const FieldValueError& e) {
                Fail(path, "Transform", Join(key, e.Location()), e.Detail());
            }
            if (key == "position")
                t.SetLocalPosition(v);
            else if (key == "rotation")
                t.SetLocalEulerAngles(v);
            else
                t.SetLocalScale(v);
        }
    }

    // Looks each field up by name in the component's type and lets its setter read the JSON; an
    // unknown name is an error.
    void SetFields(const PendingFields& p) {
        const ComponentType& type = p.component->Type();
        for (const auto& item : p.fields->items()) {
            const FieldInfo* field = type.FindField(item.key());
            if (!field) Fail(p.path, type.name, item.key(), "unknown field of " + type.name);
            try {
                field->set(*p.component, DataValue(item.value(), &MyContext));
            } catch (const FieldValueError& e) {
                // A value error knows where inside the field it arose, so a fault at \"[2].Price\"
                // of \"Items\" is reported for \"Items[2].Price\". Other platform errors carry no
                // location and name the field alone.
                Fail(p.path, type.name, Join(item.key(), e.Location()), e.Detail());
            } catch (const Platform::Error& e) {
                Fail(p.path, type.name, item.key(), e.what());
            }
        }
    }

    // Templates inside templates inside ...: a bound, like the file's depth.
    static constexpr std::size_t MaxTemplateNesting = 32;

    std::string MyFile;
    std::vector<std::string> MyTemplates;
    // Ids of this file only; it must be complete before the first field is set.
    LoadContext MyContext;
    // Owns the trees until Finish hands them over, so an exception on the way destroys them
    // together with the reader.
    std::vector<std::unique_ptr<SceneObject>> MyRoots;
    std::vector<PendingFields> MyFields;
};

} // namespace

// Gives detached trees: nothing is registered with the loop and no OnCreate has run. A bad name or
// missing file is an ArgumentError, while faults in the content are reported as a FormatError with
// the file's name.
std::vector<std::unique_ptr<SceneObject>> SceneLoader::ReadScene(const std::string& name) {
    CheckName(name, "scene");
    const fs::path file = SceneFile(name);
    if (!IsFile(file))
        throw ArgumentError("No scene '" + name + "': there is no " + name + ".json in " + file.parent_path().string() +
                            ".");
    const std::shared_ptr<const Json> doc = Parse(file);
    SceneFileReader reader(file.string());
    return reader.ReadScene(*doc);
}

// The tree is finished, fields included, before the Runtime sees it, so a fault in the file leaves
// the scene as it was. Without a parent the object becomes a root of the active scene; with one it
// joins the parent's scene.
SceneObject& SceneLoader::InstantiateTemplate(const std::string& name, SceneObject* parent) {
    CheckName(name, "template");
    const fs::path file = TemplateFile(name);
    if (!IsFile(file))
        throw ArgumentError("No template '" + name + "': there is no " + name + ".json in " +
                            file.parent_path().string() + ".");
    const std::shared_ptr<const Json> doc = Parse(file);
    SceneFileReader reader(file.string());
    std::unique_ptr<SceneObject> root = reader.ReadTemplate(*doc);
    Scene* scene = parent ? parent->GetScene() : &SceneManager::ActiveScene();
    return Runtime::Get().BringToLife(std::move(root), parent, scene);
}

// False means that there is no such file; an empty name or one that leaves the assets folder
// throws an ArgumentError, which CheckTemplate relies on.
bool SceneLoader::TemplateExists(const std::string& name) {
    CheckName(name, "template");
    return IsFile(TemplateFile(name));
}

// Documents still being read stay alive through their shared pointers; later loads read the files
// from disk again.
void SceneLoader::ClearCache() { FileCache().parsed.clear(); }

// An unset template is reported as a missing reference before its name is used, so it does not
// show up as a complaint about an empty name.
SceneObject& Instantiate(const Template& source, SceneObject* parent) {
    if (!source.IsSet()) throw MissingReferenceError("The template to instantiate has not been set.");
    return SceneLoader::InstantiateTemplate(source.Name(), parent);
}

} // namespace Platform
