#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/SceneEvent.h"

namespace engine {

class GameObject;
class Template;

/// A template as a field value: shared, immutable once loaded.
using TemplateRef = std::shared_ptr<const Template>;

// For an array this is the kind of one element; isArray tells the two apart.
enum class FieldKind { Int, Float, Bool, String, Color, Vector3, Object, Component, Template, Event };

const char* FieldKindName(FieldKind kind);

/// What a component does with a template it names: puts copies of it in the world, or only shows it.
enum class TemplateUse { Copies, Shows };

/// A public field of a component type. Element access is type-erased: element() points at an int,
/// float, bool, std::string, Color, Vector3, RefBase (Object and Component), TemplateRef or
/// SceneEvent, by kind. Scalars have exactly one element.
class FieldInfo {
public:
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isArray = false;
    /// A String field whose texts name scenes; an empty text names none.
    bool namesScene = false;
    /// A String field whose text names a model; an empty text names none.
    bool namesModel = false;
    /// A String field whose text names a sprite; an empty text names none.
    bool namesSprite = false;
    /// For Component references: the referenced type's name and whether a component fits.
    std::string referencedType;
    std::function<bool(const Component&)> accepts;
    /// For Template fields: a template that is copied counts towards the spawn cycles the loader refuses.
    TemplateUse templateUse = TemplateUse::Copies;

    std::function<std::size_t(const Component&)> size;
    // Does nothing for a scalar, whose size stays 1 whatever is asked for.
    std::function<void(Component&, std::size_t)> resize;
    // The address points into the component itself. For an array, a later resize can move the
    // elements, so fetch it again afterwards. The index is not checked against the size.
    std::function<void*(Component&, std::size_t)> element;
    // Assigns the whole member, so an array takes over the source's length without a resize first.
    std::function<void(const Component& from, Component& to)> copy;

    template <class V>
    V& At(Component& component, std::size_t index = 0) const {
        // The cast from void* is unchecked: V must be exactly the type that belongs to the kind.
        // References are read as RefBase, not as Ref of their target.
        return *static_cast<V*>(element(component, index));
    }
};

enum class ArgumentKind { None, Int, Float, Bool, String };

const char* ArgumentKindName(ArgumentKind kind);

/// A public operation callable from content, with no argument or one.
class OperationInfo {
public:
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // The argument must hold the alternative that the argument kind names. An int given to a float
    // operation is not converted: std::get throws std::bad_variant_access.
    std::function<void(Component&, const OperationArgument&)> invoke;
};

/// What authored content may know of a component type.
class TypeInfo {
public:
    const std::string& Name() const { return name_; }
    std::unique_ptr<Component> Create() const;
    // True for derived classes as well, since the test is a dynamic_cast. An operation declared on
    // a base type can therefore run on a derived component.
    bool IsInstance(const Component& component) const { return isInstance_(component); }

    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    /// What is wrong with an authored component once all its file's fields are set, if anything.
    Problem Validate(const Component& component) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class Registry;

    std::string name_;
    std::function<std::unique_ptr<Component>()> create_;
    std::function<bool(const Component&)> isInstance_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::function<Problem(const Component&)> validate_;
};

namespace detail {

// Declared without a body, so describing a field of an unsupported type fails to compile instead
// of failing when content is loaded.
template <class V>
struct FieldTraits;
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
};
template <>
struct FieldTraits<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
};
template <>
struct FieldTraits<SceneEvent> {
    static constexpr FieldKind kind = FieldKind::Event;
};
template <class T>
struct FieldTraits<Ref<T>> {
    // Both kinds are stored as Ref, but only a component reference needs a further check that its
    // target has the right type.
    static constexpr FieldKind kind = std::is_same_v<T, GameObject> ? FieldKind::Object : FieldKind::Component;
};

template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {
    using Element = V;
};

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

/// Where the loader reads and writes one element: references are reached through their untyped base.
template <class V>
void* ElementAddress(V& value) {
    if constexpr (IsRef<V>::value) {
        // The step to RefBase* must come before the conversion to void*. At casts the pointer back
        // to RefBase*, and a void* may only be cast back to the type it came from.
        return static_cast<RefBase*>(&value);
    } else {
        return &value;
    }
}

template <class T>
std::string TypeNameOf() {
    if constexpr (requires { T::TypeName; }) {
        return std::string(T::TypeName);
    } else {
        // The text of this fallback is up to the compiler, so it is no stable name to look a type
        // up by.
        return typeid(T).name();
    }
}

template <class A>
ArgumentKind ArgumentKindOf() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>) return ArgumentKind::Int;
    else if constexpr (std::is_same_v<Plain, float>) return ArgumentKind::Float;
    else if constexpr (std::is_same_v<Plain, bool>) return ArgumentKind::Bool;
    else {
        static_assert(std::is_same_v<Plain, std::string>,
                      "operations take no argument or one int, float, bool or string");
        return ArgumentKind::String;
    }
}

}  // namespace detail

/// Declares a component type's public fields and operations, in a type's static Describe().
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    // C can be a base of T: a member pointer to an inherited field has the base as its class. That
    // is why C is deduced separately and checked against T.
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo field;
        field.name = std::move(name);
        if constexpr (detail::IsVector<V>::value) {
            using E = typename detail::IsVector<V>::Element;
            // std::vector<bool> packs its elements into bits, so there is no bool whose address
            // element could return.
            static_assert(!std::is_same_v<E, bool>, "arrays of bool are not addressable; use int");
            field.isArray = true;
            DescribeElement<E>(field);
            field.size = [member](const Component& c) { return (static_cast<const T&>(c).*member).size(); };
            field.resize = [member](Component& c, std::size_t n) { (static_cast<T&>(c).*member).resize(n); };
            field.element = [member](Component& c, std::size_t i) {
                return detail::ElementAddress((static_cast<T&>(c).*member)[i]);
            };
        } else {
            DescribeElement<V>(field);
            // With a fixed size of 1, callers can loop from 0 to size over scalars and arrays
            // alike. The index passed to element is then ignored.
            field.size = [](const Component&) { return std::size_t{1}; };
            field.resize = [](Component&, std::size_t) {};
            field.element = [member](Component& c, std::size_t) {
                return detail::ElementAddress(static_cast<T&>(c).*member);
            };
        }
        field.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        // Fields keep the order of the Describe calls. This may reallocate the vector, so pointers
        // from FindField are stable only once Describe has finished.
        info_->fields_.push_back(std::move(field));
        return *this;
    }

    /// A Template field, saying what the component does with the template.
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member, TemplateUse use) {
        static_assert(std::is_same_v<V, TemplateRef> || std::is_same_v<V, std::vector<TemplateRef>>);
        Field(std::move(name), member);
        info_->fields_.back().templateUse = use;
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Operation(std::string name, R (C::*function)()) {
        static_assert(std::is_base_of_v<C, T>);
        // The wrapper drops the function's result, so R may be anything.
        return AddOperation(std::move(name), ArgumentKind::None,
                            [function](Component& c, const OperationArgument&) { (static_cast<T&>(c).*function)(); });
    }

    template <class R, class C, class A>
    TypeBuilder& Operation(std::string name, R (C::*function)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Plain = std::remove_cvref_t<A>;
        // The kind recorded here and the std::get type below both come from A, so an argument
        // built to match the kind always unpacks.
        return AddOperation(std::move(name), detail::ArgumentKindOf<A>(),
                            [function](Component& c, const OperationArgument& argument) {
                                (static_cast<T&>(c).*function)(std::get<Plain>(argument));
                            });
    }

    /// A check the content loader runs after the file's fields are set: rules that field kinds
    /// cannot express. Its message names the field it is about.
    template <class C>
    TypeBuilder& Validation(Problem (C::*check)() const) {
        static_assert(std::is_base_of_v<C, T>);
        info_->validate_ = [check](const Component& c) { return (static_cast<const T&>(c).*check)(); };
        return *this;
    }

    /// A text field, or list of texts, naming scenes: the content check holds them to the shipped scenes.
    template <class V, class C>
    TypeBuilder& SceneNameField(std::string name, V C::*member) {
        static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, std::vector<std::string>>);
        Field(std::move(name), member);
        info_->fields_.back().namesScene = true;
        return *this;
    }

    /// A text field naming a model: the content check holds it to the content folder's models.
    template <class C>
    TypeBuilder& ModelNameField(std::string name, std::string C::*member) {
        Field(std::move(name), member);
        info_->fields_.back().namesModel = true;
        return *this;
    }

    /// A text field naming a sprite: the content check holds it to the content folder's sprites.
    template <class C>
    TypeBuilder& SpriteNameField(std::string name, std::string C::*member) {
        Field(std::move(name), member);
        info_->fields_.back().namesSprite = true;
        return *this;
    }

private:
    template <class E>
    static void DescribeElement(FieldInfo& field) {
        field.kind = detail::FieldTraits<E>::kind;
        if constexpr (detail::IsRef<E>::value) {
            using Target = typename detail::IsRef<E>::Target;
            // GameObject is skipped because it is the target of the Object kind, which has no
            // component type to name or test.
            if constexpr (!std::is_same_v<Target, GameObject>) {
                field.referencedType = detail::TypeNameOf<Target>();
                field.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
            }
        }
    }

    TypeBuilder& AddOperation(std::string name, ArgumentKind argument,
                              std::function<void(Component&, const OperationArgument&)> invoke);

    TypeInfo* info_;
};

/// Component types by name, for content files, scene events, the flowchart and copying templates.
class Registry {
public:
    static Registry& Global();

    /// Registers T under T::TypeName (once; later calls return the same entry).
    template <class T>
    const TypeInfo& Register() {
        static_assert(std::is_base_of_v<Component, T>);
        if (auto found = byType_.find(typeid(T)); found != byType_.end()) {
            return *found->second;
        }
        auto info = std::make_unique<TypeInfo>();
        info->name_ = std::string(T::TypeName);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        info->isInstance_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (requires(TypeBuilder<T> & builder) { T::Describe(builder); }) {
            TypeBuilder<T> builder(*info);
            T::Describe(builder);
        }
        return Add(typeid(T), std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;

private:
    const TypeInfo& Add(std::type_index type, std::unique_ptr<TypeInfo> info);

    // std::less<> lets Find search with a string_view without building a std::string.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    // Does not own its entries; they live as long as byName_ holds them, and nothing is removed
    // from it.
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::AddOperation(std::string name, ArgumentKind argument,
                                             std::function<void(Component&, const OperationArgument&)> invoke) {
    // Defined down here, but filled in like Field: operations are appended in the order they are
    // declared.
    OperationInfo operation;
    operation.name = std::move(name);
    operation.argument = argument;
    operation.invoke = std::move(invoke);
    info_->operations_.push_back(std::move(operation));
    return *this;
}

}  // namespace engine
