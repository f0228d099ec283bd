#pragma once

// Field kinds: FieldTraits<T> for every member type a scene file can set, and
// TypeBuilder<C>::Field built on them.
//
//   numbers       int, float, ... : a JSON number (integers must be whole and in range)
//   bool          true / false
//   std::string   "text"
//   enumerations  "Name", for enums declared with PLATFORM_ENUM_NAMES
//   Vector2/3, Vector2Int/3Int   [x, y(, z)] or {"x": .., "y": .., "z": ..}
//   Color         [r, g, b(, a)] or {"r": .., "g": .., "b": .., "a": ..}; a defaults to 1
//   Color32       the same with whole numbers from 0 to 255; a defaults to 255
//   std::vector<T>, std::array<T, N>   [ ... ] of any kind here (an array needs all N)
//   plain rows    {"Field": value, ...} for structs declared with PLATFORM_ROW_FIELDS
//   Ref<SceneObject>, Ref<SomeComponent>   "id" of an object or component of the
//                 same file (an object id gives that object's component of the type); null
//   Template      "TemplateName" of Assets/Templates/TemplateName.json; null
//   std::shared_ptr<T>   "Resource/Path" for a kind registered in ResourceKinds; null
//   MethodBinding<A>     [{"target": "id", "method": "Name"}, ...]; "component": "Type"
//                 picks one of several components of the target object
//
// A type of one's own becomes a field kind by specialising FieldTraits<T>
// with Kind(), Read(const DataValue&, T&) and, when it holds references,
// HasRefs = true and Remap(T&, const RefMap&).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Math.h"
#include "Platform/Scene/Fields.h"
#include "Platform/Scene/MethodBinding.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Template.h"
#include "Platform/Services/ResourceKinds.h"

namespace Platform {

class Component;
class LoadContext;
class SceneObject;

using RefMap = std::function<Handle(Handle)>;

// A value that does not fit its field. `Location()` is where it sits inside
// the field ("", "[2]", "[2].Price"); `Detail()` what is wrong with it.
class FieldValueError : public FormatError {
public:
    FieldValueError(std::string location, std::string detail)
        : FormatError(location.empty() ? detail : location + ": " + detail),
          MyLocation(std::move(location)),
          MyDetail(std::move(detail)) {}
    const std::string& Location() const { return MyLocation; }
    const std::string& Detail() const { return MyDetail; }

private:
    std::string MyLocation;
    std::string MyDetail;
};

// One value of a data file being read into a field; the loader's context
// resolves ids of the same file (without one, a reference by id is an error).
class DataValue {
public:
    DataValue(const nlohmann::ordered_json& json, const LoadContext* context, std::string location = {});

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Each throws FieldValueError "expected <what>, got <value>" on another kind.
    bool AsBool() const;
    double AsNumber() const;
    // A whole number from min to max.
    long double AsWhole(long double min, long double max, const std::string& what) const;
    std::string AsString() const;
    std::size_t Size() const; // of an array
    DataValue Element(std::size_t index) const;
    std::vector<std::string> Keys() const; // of an object, in file order
    std::optional<DataValue> Member(const std::string& key) const;

    [[noreturn]] void Fail(const std::string& expected) const; // expected <what>, got <value>
    [[noreturn]] void Error(const std::string& detail) const;
    const std::string& Location() const { return MyLocation; }

    // Within the file being loaded: an object or a component by "id". A
    // component id must name a component that `matches`; an object id gives
    // its first component that does.
    Handle ObjectById(const std::string& id) const;
    Handle ComponentById(const std::string& id, bool (*matches)(const Component&), const std::string& kind) const;
    // The template file must exist.
    void CheckTemplate(const std::string& name) const;
    // The entries of a binding that passes `argument` (void: none).
    void ReadBinding(BindingBase& binding, std::type_index argument) const;

private:
    const nlohmann::ordered_json* MyJson;
    const LoadContext* MyContext;
    std::string MyLocation;
};

// Names of an enumeration for scene files, declared once at namespace scope
// in the enumeration's namespace:
//     PLATFORM_ENUM_NAMES(GameStates, {{"Menu", GameStates::Menu}, {"Playing", GameStates::Playing}})
template <class E>
struct EnumNameList {
    const char* typeName;
    std::vector<std::pair<std::string_view, E>> names;
};

#define PLATFORM_ENUM_NAMES(Enum, ...)                                                       \
    [[maybe_unused]] inline const ::Platform::EnumNameList<Enum>& PlatformEnumNames(Enum*) { \
        static const ::Platform::EnumNameList<Enum> list{#Enum, __VA_ARGS__};                \
        return list;                                                                         \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
    { PlatformEnumNames(e) } -> std::same_as<const EnumNameList<E>&>;
};

// Fields of a plain row (a struct held in lists of a component), declared
// once at namespace scope in the row's namespace:
//     PLATFORM_ROW_FIELDS(ShopItemRow) { row.Field("Id", &ShopItemRow::Id); row.Field("Price", &ShopItemRow::Price); }
template <class R>
class RowBuilder {
public:
    struct Entry {
        std::string name;
        std::string kind;
        std::function<void(R&, const DataValue&)> set;
        std::function<void(R&, const RefMap&)> remap;
    };
    template <class T>
    RowBuilder& Field(const std::string& name, T R::*member);
    std::vector<Entry> entries;
};

#define PLATFORM_ROW_FIELDS(Row) inline void PlatformDescribeRow([[maybe_unused]] ::Platform::RowBuilder<Row>& row)

template <class R>
concept Row = std::is_class_v<R> && requires(RowBuilder<R>& builder) {
    PlatformDescribeRow(builder);
};

template <Row R>
const RowBuilder<R>& RowTable() {
    static const RowBuilder<R> table = [] {
        RowBuilder<R> builder;
        PlatformDescribeRow(builder);
        return builder;
    }();
    return table;
}

template <class T>
concept FieldKind = requires(const DataValue& v, T& t) {
    { FieldTraits<T>::Kind() } -> std::convertible_to<std::string>;
    FieldTraits<T>::Read(v, t);
};

template <class T>
constexpr bool FieldHasRefs() {
    if constexpr (requires { FieldTraits<T>::HasRefs; })
        return FieldTraits<T>::HasRefs;
    else
        return false;
}

// ---- numbers, booleans, texts

template <>
struct FieldTraits<bool> {
    static std::string Kind() { return "boolean"; }
    static void Read(const DataValue& v, bool& out) { out = v.AsBool(); }
};

template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)struct FieldTraits<T> {
    static std::string Kind() { return "integer"; }
    static void Read(const DataValue& v, T& out) {
        out = static_cast<T>(v.AsWhole(static_cast<long double>(std::numeric_limits<T>::min()),
                                       static_cast<long double>(std::numeric_limits<T>::max()), Kind()));
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldTraits<T> {
    static std::string Kind() { return "number"; }
    static void Read(const DataValue& v, T& out) { out = static_cast<T>(v.AsNumber()); }
};

template <>
struct FieldTraits<std::string> {
    static std::string Kind() { return "text"; }
    static void Read(const DataValue& v, std::string& out) { out = v.AsString(); }
};

template <NamedEnum E>
struct FieldTraits<E> {
    static std::string Kind() { return std::string("name of ") + PlatformEnumNames(static_cast<E*>(nullptr)).typeName; }
    static void Read(const DataValue& v, E& out) {
        const EnumNameList<E>& list = PlatformEnumNames(static_cast<E*>(nullptr));
        const std::string name = v.AsString();
        std::string known;
        for (const auto& [text, value] : list.names) {
            if (text == name) {
                out = value;
                return;
            }
            known += (known.empty() ? "" : ", ") + std::string(text);
        }
        v.Error("unknown " + std::string(list.typeName) + " name \"" + name + "\" (one of " + known + ")");
    }
};

// ---- vectors and colours

namespace FieldDetail {
// Reads [a, b, ...] or {"x": a, ...}; members not given keep their value.
template <class Number, std::size_t N>
void ReadComponents(const DataValue& v, const char* const (&names)[N], Number* (&slots)[N], std::size_t required,
                    const std::string& kind) {
    if (v.IsArray()) {
        if (v.Size() < required || v.Size() > N) v.Fail(kind);
        for (std::size_t i = 0; i < v.Size(); ++i) FieldTraits<Number>::Read(v.Element(i), *slots[i]);
        return;
    }
    if (!v.IsObject()) v.Fail(kind);
    for (const std::string& key : v.Keys()) {
        std::size_t i = 0;
        while (i < N && key != names[i]) ++i;
        if (i == N) v.Error("unknown member \"" + key + "\" of a " + kind);
        FieldTraits<Number>::Read(*v.Member(key), *slots[i]);
    }
}
} // namespace FieldDetail

template <>
struct FieldTraits<Vector2> {
    static std::string Kind() { return "Vector2 [x, y]"; }
    static void Read(const DataValue& v, Vector2& out) {
        static const char* const names[] = {"x", "y"};
        float* slots[] = {&out.x, &out.y};
        FieldDetail::ReadComponents(v, names, slots, 2, Kind());
    }
};

template <>
struct FieldTraits<Vector3> {
    static std::string Kind() { return "Vector3 [x, y, z]"; }
    static void Read(const DataValue& v, Vector3& out) {
        static const char* const names[] = {"x", "y", "z"};
        float* slots[] = {&out.x, &out.y, &out.z};
        FieldDetail::ReadComponents(v, names, slots, 3, Kind());
    }
};

template <>
struct FieldTraits<Vector2Int> {
    static std::string Kind() { return "Vector2Int [x, y]"; }
    static void Read(const DataValue& v, Vector2Int& out) {
        static const char* const names[] = {"x", "y"};
        int* slots[] = {&out.x, &out.y};
        FieldDetail::ReadComponents(v, names, slots, 2, Kind());
    }
};

template <>
struct FieldTraits<Vector3Int> {
    static std::string Kind() { return "Vector3Int [x, y, z]"; }
    static void Read(const DataValue& v, Vector3Int& out) {
        static const char* const names[] = {"x", "y", "z"};
        int* slots[] = {&out.x, &out.y, &out.z};
        FieldDetail::ReadComponents(v, names, slots, 3, Kind());
    }
};

template <>
struct FieldTraits<Color> {
    static std::string Kind() { return "Color [r, g, b, a]"; }
    static void Read(const DataValue& v, Color& out) {
        static const char* const names[] = {"r", "g", "b", "a"};
        Color c{0, 0, 0, 1};
        float* slots[] = {&c.r, &c.g, &c.b, &c.a};
        FieldDetail::ReadComponents(v, names, slots, 3, Kind());
        out = c;
    }
};

template <>
struct FieldTraits<Color32> {
    static std::string Kind() { return "Color32 [r, g, b, a] of 0 to 255"; }
    static void Read(const DataValue& v, Color32& out) {
        static const char* const names[] = {"r", "g", "b", "a"};
        Color32 c{0, 0, 0, 255};
        std::uint8_t* slots[] = {&c.r, &c.g, &c.b, &c.a};
        FieldDetail::ReadComponents(v, names, slots, 3, Kind());
        out = c;
    }
};

// ---- lists, arrays and rows

template <FieldKind T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool HasRefs = FieldHasRefs<T>();
    static std::string Kind() { return "a list (" + FieldTraits<T>::Kind() + ")"; }
    static void Read(const DataValue& v, std::vector<T>& out) {
        if (!v.IsArray()) v.Fail(Kind());
        std::vector<T> items(v.Size());
        for (std::size_t i = 0; i < items.size(); ++i) FieldTraits<T>::Read(v.Element(i), items[i]);
        out = std::move(items);
    }
    static void Remap(std::vector<T>& items, const RefMap& map) {
        if constexpr (HasRefs)
            for (T& item : items) FieldTraits<T>::Remap(item, map);
    }
};

template <FieldKind T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    static constexpr bool HasRefs = FieldHasRefs<T>();
    static std::string Kind() { return "a list of exactly " + std::to_string(N) + " (" + FieldTraits<T>::Kind() + ")"; }
    static void Read(const DataValue& v, std::array<T, N>& out) {
        if (!v.IsArray() || v.Size() != N) v.Fail(Kind());
        std::array<T, N> items = out;
        for (std::size_t i = 0; i < N; ++i) FieldTraits<T>::Read(v.Element(i), items[i]);
        out = std::move(items);
    }
    static void Remap(std::array<T, N>& items, const RefMap& map) {
        if constexpr (HasRefs)
            for (T& item : items) FieldTraits<T>::Remap(item, map);
    }
};

template <Row R>
struct FieldTraits<R> {
    static constexpr bool HasRefs = true; // a row may hold references; remapping a row without any costs nothing
    static std::string Kind() { return "row {Field: value, ...}"; }
    static void Read(const DataValue& v, R& out) {
        if (!v.IsObject()) v.Fail(Kind());
        const RowBuilder<R>& table = RowTable<R>();
        for (const std::string& key : v.Keys()) {
            const typename RowBuilder<R>::Entry* entry = nullptr;
            for (const auto& e : table.entries)
                if (e.name == key) entry = &e;
            if (!entry) v.Member(key)->Error("unknown field of the row");
            entry->set(out, *v.Member(key));
        }
    }
    static void Remap(R& row, const RefMap& map) {
        for (const auto& e : RowTable<R>().entries)
            if (e.remap) e.remap(row, map);
    }
};

template <class R>
template <class T>
RowBuilder<R>& RowBuilder<R>::Field(const std::string& name, T R::*member) {
    static_assert(FieldKind<T>, "this member type is no field kind (see FieldKinds.h)");
    Entry e;
    e.name = name;
    e.kind = FieldTraits<T>::Kind();
    e.set = [member](R& row, const DataValue& v) { FieldTraits<T>::Read(v, row.*member); };
    if constexpr (FieldHasRefs<T>())
        e.remap = [member](R& row, const RefMap& map) { FieldTraits<T>::Remap(row.*member, map); };
    entries.push_back(std::move(e));
    return *this;
}

// ---- references, templates, resources, bindings

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool HasRefs = true;
    static std::string Kind() {
        if constexpr (std::is_same_v<T, SceneObject>)
            return "id of an object";
        else
            return std::string("id of a ") + T::StaticType().name;
    }
    static void Read(const DataValue& v, Ref<T>& out) {
        if (v.IsNull()) {
            out.Reset();
            return;
        }
        if (!v.IsString()) v.Fail(Kind());
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = Ref<T>::FromHandle(v.ObjectById(v.AsString()));
        } else {
            auto matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            out = Ref<T>::FromHandle(v.ComponentById(v.AsString(), matches, T::StaticType().name));
        }
    }
    static void Remap(Ref<T>& ref, const RefMap& map) { ref = Ref<T>::FromHandle(map(ref.GetHandle())); }
};

template <>
struct FieldTraits<Template> {
    static std::string Kind() { return "template name"; }
    static void Read(const DataValue& v, Template& out) {
        if (v.IsNull()) {
            out = Template();
            return;
        }
        const std::string name = v.AsString();
        v.CheckTemplate(name);
        out = Template(name);
    }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static std::string Kind() {
        const std::string* kind = ResourceKinds::Kind(typeid(T));
        return (kind ? *kind : std::string("resource")) + " path";
    }
    static void Read(const DataValue& v, std::shared_ptr<T>& out) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        const std::string path = v.AsString();
        const std::string* kind = ResourceKinds::Kind(typeid(T));
        if (!kind) v.Error(std::string("no loader of this resource type (") + typeid(T).name() + ") is registered");
        std::shared_ptr<T> loaded;
        try {
            loaded = ResourceKinds::Load<T>(path);
        } catch (const ArgumentError& e) {
            v.Error(e.what());
        }
        if (!loaded) v.Error("no " + *kind + " \"" + path + "\" in the resources");
        out = std::move(loaded);
    }
};

template <class A>
struct FieldTraits<MethodBinding<A>> {
    static constexpr bool HasRefs = true;
    static std::string Kind() { return "binding [{\"target\": id, \"method\": name}, ...]"; }
    static void Read(const DataValue& v, MethodBinding<A>& out) {
        MethodBinding<A> read;
        v.ReadBinding(read, typeid(A));
        out = std::move(read);
    }
    static void Remap(MethodBinding<A>& binding, const RefMap& map) {
        for (auto& entry : binding.MutableEntries()) entry.target = map(entry.target);
    }
};

// ---- the component's field table

template <class C>
template <class T>
TypeBuilder<C>& TypeBuilder<C>::Field(const std::string& name, T C::*member) {
    static_assert(FieldKind<T>, "this member type is no field kind (see FieldKinds.h)");
    auto f = std::make_shared<FieldInfo>();
    f->name = name;
    f->kind = FieldTraits<T>::Kind();
    f->set = [member](Component& target, const DataValue& value) {
        FieldTraits<T>::Read(value, static_cast<C&>(target).*member);
    };
    if constexpr (FieldHasRefs<T>()) {
        f->remapRefs = [member](Component& target, const RefMap& map) {
            FieldTraits<T>::Remap(static_cast<C&>(target).*member, map);
        };
    }
    MyType.fields.push_back(std::move(f));
    return *this;
}

} // namespace Platform
