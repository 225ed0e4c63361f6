/*
 * Turns JSON scene and template files into trees of engine objects, working through each file in
 * two passes. The first pass builds the tree and queues its components with their JSON fields; the
 * second assigns the fields and then validates the components, when paths to objects can be looked
 * up. An error is thrown from wherever it is found and becomes a returned message in
 * ContentLibrary::Parse. Scenes are kept and cloned for each build, while templates are cached and
 * shared. A template field calls back into LoadTemplate, so parsers can nest, and the nested loads
 * share loading_ and nesting_ until the outermost one succeeds or is undone.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/content/JsonDocument.h"
#include "platform/engine/Template.h"

namespace content {

using engine::Component;
using engine::FieldInfo;
using engine::FieldKind;
using engine::GameObject;
using Json = nlohmann::json;

namespace {

/// Raised inside the parser only; the library turns it into a returned message.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a message says it is about.
struct Where {
    // The file is filled in from the start; the other three stay empty until parsing gets that
    // far, and Fail leaves the empty ones out of the message.
    std::string file;
    std::string object;
    std::string component;
    std::string field;

    // Joins the parts that are set, as in: rooms/a.json: object "Room/Lamp", component "Light",
    // field "color": expected a number, got string "red". Because it never returns, callers need
    // no return value or else branch after it.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string message = file;
        if (!object.empty()) message += ": object \"" + object + "\"";
        if (!component.empty()) message += ", component \"" + component + "\"";
        if (!field.empty()) message += ", field \"" + field + "\"";
        throw ContentError(message + ": " + what);
    }
};

// Gives the JSON type and the value as JSON text, so a string keeps its quotes. Text over 40
// characters is cut to 37 plus three dots, which makes 40 again.
std::string Describe(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return std::string(value.type_name()) + " " + text;
}

// Refuses the first key that is not in the allowed list, so a misspelt optional key is an error
// instead of being silently ignored. Callers make sure the value is an object first.
void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, const Where& where, const char* what) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            where.Fail("unknown " + std::string(what) + " key \"" + key + "\"");
        }
    }
}

// These two give a const reference something to bind to when a key is missing. Reading a missing
// key with [] on a const Json is undefined, so contains() has to be asked first.
const Json kAbsent;
const Json kNoObjects = Json::array();

// Takes whole numbers as well as fractions. The caller's wording in `what` goes into the message,
// so one function serves vectors, fields and arguments.
float ReadNumber(const Json& value, const Where& where, const std::string& what) {
    if (!value.is_number()) {
        where.Fail("expected " + what + ", got " + Describe(value));
    }
    const double number = value.get<double>();
    // Converting a double beyond the float range is undefined, so this test must come before the
    // cast: 1e38 passes, while 1e39 is refused.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        where.Fail("expected " + what + " within the range of a 32-bit float, got " + Describe(value));
    }
    return static_cast<float>(number);
}

/// A whole number that fits an int; the parser keeps large positive ones unsigned.
std::optional<int> ReadInt(const Json& value) {
    // Unsigned must be tested first, because is_number_integer() is true for unsigned values too.
    // Read as signed, 18446744073709551615 would turn into -1 and pass for an int. Here it is
    // compared unsigned with 2147483647 and refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    // Reached for whole numbers out of range and for anything that is not stored as an integer, so
    // 3.0 is refused even though its value is whole.
    return std::nullopt;
}

engine::Vector3 ReadVector(const Json& value, const Where& where) {
    if (!value.is_array() || value.size() != 3) {
        where.Fail("expected a vector [x, y, z], got " + Describe(value));
    }
    return {ReadNumber(value[0], where, "a number"), ReadNumber(value[1], where, "a number"),
            ReadNumber(value[2], where, "a number")};
}

engine::Color ReadColor(const Json& value, const Where& where) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        where.Fail("expected a colour [r, g, b] or [r, g, b, a], got " + Describe(value));
    }
    // Alpha starts at 1, so a colour of three numbers comes out opaque; a fourth number replaces
    // it below.
    engine::Color color{ReadNumber(value[0], where, "a number"), ReadNumber(value[1], where, "a number"),
                        ReadNumber(value[2], where, "a number"), 1.0f};
    if (value.size() == 4) {
        color.a = ReadNumber(value[3], where, "a number");
    }
    return color;
}

/// How many letters to change, add or drop to turn one text into the other.
std::size_t EditDistance(std::string_view from, std::string_view to) {
    // One row of the usual distance table is enough. Before each round, row[j] is the cost of
    // turning the letters of `from` handled so far into the first j letters of `to`; at the start
    // that is j additions.
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            // The old row[j] is saved before it is overwritten, since the next column needs it as
            // its diagonal. For "cat" and "cart" the rows run 0 1 2 3 4, then 1 0 1 2 3, then 2 1
            // 0 1 2, then 3 2 1 1 1, so the distance is 1.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

/// The name closest to a misspelt one, if one is close enough to be what was meant.
const std::string* Nearest(std::string_view name, const std::set<std::string, std::less<>>& names) {
    const std::string* best = nullptr;
    // One more than the largest distance accepted, as the comparison below is strict. A name of 7
    // letters allows 2 changes and one of 12 allows 4. On a tie the name that sorts first is kept.
    std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (const std::string& candidate : names) {
        if (const std::size_t distance = EditDistance(name, candidate); distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

/// Parses one file into dormant objects. References are resolved after the whole tree exists, so
/// they may point forward.
class FileParser {
public:
    FileParser(ContentLibrary& library, const ContentFile& file) : library_(library), file_(file) {}

    // Builds all the roots before any field is resolved, so a reference may name a root that comes
    // later in the list. A file without "objects" gives an empty scene.
    std::vector<std::unique_ptr<GameObject>> ParseScene() {
        // The document has to live until ResolveFields is done, because the queued components
        // point at "fields" objects inside it.
        const Json document = ParseDocument();
        Where where{file_.path, {}, {}, {}};
        CheckKeys(document, {"objects"}, where, "scene");
        const Json& objects = document.contains("objects") ? document["objects"] : kNoObjects;
        if (!objects.is_array()) {
            where.Fail("\"objects\" must be a list of objects");
        }
        std::set<std::string> names;
        for (const Json& object : objects) {
            roots_.push_back(ParseObject(object, "", names, nullptr));
        }
        ResolveFields();
        // Moving the owning pointers does not move the objects, so references set between them
        // stay valid. The parser is left without roots, and so it serves for one file only.
        return std::move(roots_);
    }

    // Works like ParseScene for a single root. The template's own name is passed down as the
    // default, so its root object may leave out "name".
    std::unique_ptr<GameObject> ParseTemplate(const std::string& name) {
        const Json document = ParseDocument();
        Where where{file_.path, {}, {}, {}};
        CheckKeys(document, {"object"}, where, "template");
        if (!document.contains("object")) {
            where.Fail("a template holds one \"object\"");
        }
        std::set<std::string> names;
        roots_.push_back(ParseObject(document["object"], "", names, &name));
        ResolveFields();
        return std::move(roots_.front());
    }

private:
    // What the second pass needs to know about a component. Neither pointer owns anything: the
    // component belongs to its object in the tree, the fields to the document. The place is stored
    // too, since the walk down the tree is over by the time a field fails.
    struct PendingComponent {
        Component* component;
        const Json* fields;  // null when the file sets none
        Where where;
    };

    // Beyond this point the top level is known to be an object, which contains() and CheckKeys in
    // the callers rely on.
    Json ParseDocument() {
        auto parsed = ParseJson(file_.text);
        if (auto* error = std::get_if<std::string>(&parsed)) {
            throw ContentError(file_.path + ": malformed JSON: " + *error);
        }
        Json& document = std::get<Json>(parsed);
        if (!document.is_object()) {
            Where{file_.path, {}, {}, {}}.Fail("the file must hold one JSON object");
        }
        return std::move(document);
    }

    // Builds one object with its whole subtree, calling itself for the children. The caller owns
    // the result and passes in the set of names already used at this level; defaultName is null
    // wherever a name is required.
    std::unique_ptr<GameObject> ParseObject(const Json& json, const std::string& parentPath,
                                            std::set<std::string>& siblingNames, const std::string* defaultName) {
        // Until the name is known the path ends in a question mark, so a nameless child of "Room"
        // is reported as "Room/?".
        Where where{file_.path, parentPath.empty() ? "?" : parentPath + "/?", {}, {}};
        if (!json.is_object()) {
            where.Fail("expected an object, got " + Describe(json));
        }
        std::string name;
        if (json.contains("name")) {
            if (!json["name"].is_string() || json["name"].get<std::string>().empty()) {
                where.Fail("\"name\" must be a non-empty string");
            }
            name = json["name"].get<std::string>();
        } else if (defaultName != nullptr) {
            name = *defaultName;
        } else {
            where.Fail("every object needs a \"name\"");
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        where.object = path;
        // The slash separates names in paths, so ResolveObject could not find an object with one
        // in its name.
        if (name.find('/') != std::string::npos) {
            where.Fail("a name cannot contain '/'");
        }
        // Names need to be unique among siblings only: "Hall/Lamp" and "Room/Lamp" may both exist.
        // This is what makes a path stand for one object at most.
        if (!siblingNames.insert(name).second) {
            where.Fail("duplicate name: another object at this level is called \"" + name + "\"");
        }
        CheckKeys(json, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"}, where,
                  "object");

        auto object = std::make_unique<GameObject>(name);
        if (json.contains("tag")) {
            if (!json["tag"].is_string()) where.Fail("\"tag\" must be a string");
            object->SetTag(json["tag"].get<std::string>());
        }
        if (json.contains("active")) {
            if (!json["active"].is_boolean()) where.Fail("\"active\" must be true or false");
            object->SetActive(json["active"].get<bool>());
        }
        engine::Transform& transform = object->GetTransform();
        if (json.contains("position")) transform.SetLocalPosition(ReadVector(json["position"], where));
        if (json.contains("rotation"))
            transform.SetLocalRotation(engine::Quaternion::Euler(ReadVector(json["rotation"], where)));
        if (json.contains("scale")) transform.SetLocalScale(ReadVector(json["scale"], where));

        // An object's own components are queued before those of its children, so fields are
        // assigned and checks run with parents ahead of children, in file order.
        if (json.contains("components")) {
            const Json& components = json["components"];
            if (!components.is_array()) where.Fail("\"components\" must be a list");
            for (const Json& component : components) {
                ParseComponent(component, *object, where);
            }
        }
        if (json.contains("children")) {
            const Json& children = json["children"];
            if (!children.is_array()) where.Fail("\"children\" must be a list of objects");
            // Each object starts a fresh set, so the same name may be used again under another
            // parent.
            std::set<std::string> childNames;
            for (const Json& child : children) {
                object->AddChild(ParseObject(child, path, childNames, nullptr));
            }
        }
        return object;
    }

    // Creates the component and attaches it, but only queues its fields: they may refer to objects
    // that have not been parsed yet.
    void ParseComponent(const Json& json, GameObject& object, const Where& objectWhere) {
        Where where = objectWhere;
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            where.Fail("every component needs a \"type\"");
        }
        const std::string typeName = json["type"].get<std::string>();
        where.component = typeName;
        CheckKeys(json, {"type", "enabled", "fields"}, where, "component");
        const engine::TypeInfo* type = engine::Registry::Global().Find(typeName);
        if (type == nullptr) {
            where.Fail("unknown component type");
        }
        // A type can be registered and still give no instance here, so a null result is reported
        // as an error in the content.
        std::unique_ptr<Component> component = type->Create();
        if (component == nullptr) {
            where.Fail("this type cannot be placed in content");
        }
        if (json.contains("enabled")) {
            if (!json["enabled"].is_boolean()) where.Fail("\"enabled\" must be true or false");
            component->SetEnabled(json["enabled"].get<bool>());
        }
        Component& added = object.AddComponent(std::move(component), *type);
        if (json.contains("fields") && !json["fields"].is_object()) {
            where.Fail("\"fields\" must map field names to values");
        }
        // Queued even without fields, because the component still has to be validated at the end.
        pending_.push_back({&added, json.contains("fields") ? &json["fields"] : nullptr, where});
    }

    /// Sets every field, then runs the types' own checks, which may look at other components.
    void ResolveFields() {
        for (PendingComponent& pending : pending_) {
            // With no fields in the file the component keeps the values it was created with; the
            // second loop validates it all the same.
            if (pending.fields == nullptr) {
                continue;
            }
            const engine::TypeInfo& type = pending.component->Type();
            for (const auto& [name, value] : pending.fields->items()) {
                Where where = pending.where;
                where.field = name;
                const FieldInfo* field = type.FindField(name);
                if (field == nullptr) {
                    where.Fail("unknown field");
                }
                AssignField(*field, *pending.component, value, where);
            }
        }
        for (const PendingComponent& pending : pending_) {
            if (auto problem = pending.component->Type().Validate(*pending.component)) {
                pending.where.Fail(*problem);
            }
        }
    }

    // A plain field is handled as element 0, so AssignElement serves both single values and lists.
    void AssignField(const FieldInfo& field, Component& component, const Json& value, const Where& where) {
        if (!field.isArray) {
            AssignElement(field, component, 0, value, where);
            return;
        }
        if (!value.is_array()) {
            where.Fail("expected a list of " + std::string(FieldKindName(field.kind)) + " values, got " +
                       Describe(value));
        }
        // Elements are written by index, so the array takes the length of the list first. An empty
        // list leaves it with no elements.
        field.resize(component, value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            Where at = where;
            // The index goes into the field's name, so a bad third entry of "points" is reported
            // as "points[2]".
            at.field = where.field + "[" + std::to_string(i) + "]";
            AssignElement(field, component, i, value[i], at);
        }
    }

    // Checks one JSON value against the field's kind and stores it. Null is accepted for object,
    // component and template references only, and clears them; for the other kinds it is an error.
    void AssignElement(const FieldInfo& field, Component& component, std::size_t index, const Json& value,
                       const Where& where) {
        const std::string expected = std::string("expected ") + FieldKindName(field.kind) + ", got " + Describe(value);
        switch (field.kind) {
            case FieldKind::Int: {
                const std::optional<int> number = ReadInt(value);
                if (!number) {
                    where.Fail(expected + " (a whole number from " + std::to_string(std::numeric_limits<int>::min()) +
                               " to " + std::to_string(std::numeric_limits<int>::max()) + ")");
                }
                field.At<int>(component, index) = *number;
                break;
            }
            case FieldKind::Float:
                field.At<float>(component, index) = ReadNumber(value, where, FieldKindName(field.kind));
                break;
            case FieldKind::Bool:
                if (!value.is_boolean()) where.Fail(expected);
                field.At<bool>(component, index) = value.get<bool>();
                break;
            case FieldKind::String:
                if (!value.is_string()) where.Fail(expected);
                field.At<std::string>(component, index) = value.get<std::string>();
                // An unknown name is refused after it has been stored, which does no harm: the
                // failure discards the whole tree.
                if (field.namesScene) RequireKnown(value.get<std::string>(), library_.sceneNames_, "scene", where);
                if (field.namesModel) RequireKnown(value.get<std::string>(), library_.modelNames_, "model", where);
                if (field.namesSprite) RequireKnown(value.get<std::string>(), library_.spriteNames_, "sprite", where);
                break;
            case FieldKind::Color:
                field.At<engine::Color>(component, index) = ReadColor(value, where);
                break;
            case FieldKind::Vector3:
                field.At<engine::Vector3>(component, index) = ReadVector(value, where);
                break;
            case FieldKind::Object:
                field.At<engine::RefBase>(component, index)
                    .Reset(value.is_null() ? nullptr : ResolveObject(value, where));
                break;
            case FieldKind::Component:
                field.At<engine::RefBase>(component, index)
                    .Reset(value.is_null() ? nullptr : ResolveComponent(field, value, where));
                break;
            case FieldKind::Template:
                if (value.is_null()) {
                    field.At<engine::TemplateRef>(component, index) = nullptr;
                } else if (!value.is_string()) {
                    where.Fail(expected);
                } else {
                    // This may parse another file while the current one is half done. That file
                    // gets a parser of its own, so the two trees and their queues do not mix.
                    field.At<engine::TemplateRef>(component, index) = RequireTemplate(value.get<std::string>(), where);
                }
                break;
            case FieldKind::Event:
                field.At<engine::SceneEvent>(component, index) = ParseEvent(value, where);
                break;
        }
    }

    // Paths start at a root of this file: "Room/Lamp/Bulb" looks for the root "Room", then asks it
    // for "Lamp/Bulb". Without a slash the whole path is the root's name. The result is never
    // null, as a path that leads nowhere fails.
    GameObject* ResolveObject(const Json& value, const Where& where) {
        if (!value.is_string()) {
            where.Fail("expected an object path, got " + Describe(value));
        }
        const std::string path = value.get<std::string>();
        const std::size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->Name() == rootName) {
                GameObject* found = slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
                if (found != nullptr) {
                    return found;
                }
            }
        }
        where.Fail("no object \"" + path + "\" in this file");
    }

    // The file names only the object; the field decides which of its components fit. Exactly one
    // must, so that the choice never depends on the order of components.
    Component* ResolveComponent(const FieldInfo& field, const Json& value, const Where& where) {
        GameObject* object = ResolveObject(value, where);
        Component* match = nullptr;
        int matches = 0;
        for (const auto& component : object->Components()) {
            if (field.accepts(*component)) {
                match = component.get();
                ++matches;
            }
        }
        if (matches == 0) {
            where.Fail("object \"" + object->Path() + "\" has no " + field.referencedType);
        }
        if (matches > 1) {
            where.Fail("object \"" + object->Path() + "\" has " + std::to_string(matches) + " components that fit " +
                       field.referencedType);
        }
        return match;
    }

    /// A name content gives for a scene, model or sprite must be one of those known, when they are.
    static void RequireKnown(const std::string& name, const std::optional<std::set<std::string, std::less<>>>& known,
                             std::string_view kind, const Where& where) {
        // An empty name passes as no choice made, and with no list set every name passes.
        if (name.empty() || !known || known->contains(name)) {
            return;
        }
        std::string message = "no " + std::string(kind) + " is called \"" + name + "\"";
        if (const std::string* near = Nearest(name, *known)) {
            message += " (did you mean \"" + *near + "\"?)";
        }
        where.Fail(message);
    }

    // The other file's message is put after this one's place, so a failure several templates deep
    // shows the whole chain of files.
    engine::TemplateRef RequireTemplate(const std::string& name, const Where& where) {
        auto loaded = library_.LoadTemplate(name);
        if (auto* error = std::get_if<std::string>(&loaded)) {
            where.Fail("template \"" + name + "\" did not load: " + *error);
        }
        return std::get<engine::TemplateRef>(loaded);
    }

    // The calls are kept in the order of the list, and an empty list gives an event with no calls.
    engine::SceneEvent ParseEvent(const Json& value, const Where& where) {
        if (!value.is_array()) {
            where.Fail("expected a list of calls, got " + Describe(value));
        }
        engine::SceneEvent event;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& call = value[i];
            Where at = where;
            at.field = where.field + "[" + std::to_string(i) + "]";
            if (!call.is_object() || !call.contains("target") || !call.contains("component") ||
                !call.contains("operation")) {
                at.Fail("a call names a \"target\", a \"component\" and an \"operation\"");
            }
            CheckKeys(call, {"target", "component", "operation", "argument"}, at, "call");
            if (!call["component"].is_string() || !call["operation"].is_string()) {
                at.Fail("\"component\" and \"operation\" must be strings");
            }
            engine::SceneEvent::Call parsed;
            // A call must have a target: null is allowed in an object field, but here
            // ResolveObject refuses it because it is not a string.
            parsed.target = ResolveObject(call["target"], at);
            const std::string typeName = call["component"].get<std::string>();
            parsed.type = engine::Registry::Global().Find(typeName);
            if (parsed.type == nullptr) {
                at.Fail("unknown component type \"" + typeName + "\"");
            }
            const std::string operationName = call["operation"].get<std::string>();
            // Type and operation are looked up while loading, so a misspelt name fails here with
            // its place in the file and not when the event is raised.
            parsed.operation = parsed.type->FindOperation(operationName);
            if (parsed.operation == nullptr) {
                at.Fail(typeName + " has no operation \"" + operationName + "\"");
            }
            parsed.argument = ParseArgument(*parsed.operation, call, at);
            event.AddCall(std::move(parsed));
        }
        return event;
    }

    // Returns the argument in the type the operation declares. One that is missing, not wanted or
    // of the wrong type fails.
    static engine::OperationArgument ParseArgument(const engine::OperationInfo& operation, const Json& call,
                                                   const Where& where) {
        using engine::ArgumentKind;
        const bool given = call.contains("argument");
        const Json& argument = given ? call["argument"] : kAbsent;
        const std::string wanted = operation.name + " takes " + ArgumentKindName(operation.argument);
        // Handled before the switch, since this is the one case where a missing argument is right.
        if (operation.argument == ArgumentKind::None) {
            if (given) where.Fail(wanted);
            return {};
        }
        if (!given) where.Fail(wanted);
        switch (operation.argument) {
            case ArgumentKind::Int:
                // A value that does not fit leaves the switch by break, here and in the cases
                // below, and ends at the shared failure after it.
                if (const std::optional<int> number = ReadInt(argument)) return *number;
                break;
            case ArgumentKind::Float:
                if (!argument.is_number()) break;
                return ReadNumber(argument, where, "a number");
            case ArgumentKind::Bool:
                if (!argument.is_boolean()) break;
                return argument.get<bool>();
            case ArgumentKind::String:
                if (!argument.is_string()) break;
                return argument.get<std::string>();
            case ArgumentKind::None:
                break;
        }
        where.Fail(wanted + ", got " + Describe(argument));
    }

    ContentLibrary& library_;
    const ContentFile& file_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<PendingComponent> pending_;
};

ContentLibrary::~ContentLibrary() {
    for (auto& [name, loaded] : templates_) {
        loaded->SetRoot(nullptr);
    }
}

// Returns a message on failure and leaves `roots` as it was; nothing is kept then, so the next
// call reads the file again.
engine::Problem ContentLibrary::BuildScene(std::string_view name, std::vector<std::unique_ptr<GameObject>>& roots) {
    auto kept = scenes_.find(name);
    if (kept == scenes_.end()) {
        if (!IsValidContentName(name)) {
            return "\"" + std::string(name) + "\" is not a valid scene name";
        }
        const ContentSource::Lookup lookup = source_->Find(ContentKind::Scene, name);
        if (!lookup.file) {
            return "no scene \"" + std::string(name) + "\": " + lookup.error;
        }
        std::vector<std::unique_ptr<GameObject>> parsed;
        if (auto error = Parse(*lookup.file, [&](FileParser& parser) { parsed = parser.ParseScene(); })) {
            return error;
        }
        kept = scenes_.emplace(std::string(name), std::move(parsed)).first;
    }
    // The kept objects are never handed out themselves, so whatever happens to a running scene
    // cannot change what the next load starts from.
    roots = engine::CloneHierarchies(kept->second);
    return std::nullopt;
}

// Templates stay cached, so a scene read again still gets those loaded before.
void ContentLibrary::ForgetScenes() { scenes_.clear(); }

std::variant<engine::TemplateRef, std::string> ContentLibrary::LoadTemplate(std::string_view name) {
    // This also finds a template whose file is still being parsed, which is what stops two
    // templates that refer to each other from loading forever. Its root may still be unset at that
    // moment.
    if (auto cached = templates_.find(name); cached != templates_.end()) {
        return engine::TemplateRef(cached->second);
    }
    if (!IsValidContentName(name)) {
        return "\"" + std::string(name) + "\" is not a valid template name";
    }
    // Limits the recursion through chains of different templates. With 16 files open, one inside
    // the other, a 17th is refused.
    if (nesting_ >= kMaxTemplateNesting) {
        return "templates load each other more than " + std::to_string(kMaxTemplateNesting) + " deep";
    }
    const ContentSource::Lookup lookup = source_->Find(ContentKind::Template, name);
    if (!lookup.file) {
        return "no template \"" + std::string(name) + "\": " + lookup.error;
    }
    // The entry exists before its file is parsed, so a template may refer to itself or to one that
    // refers back. If it fails, the templates loaded since it began may hold its empty shell: they go too.
    auto shell = std::make_shared<engine::Template>(std::string(name));
    templates_.emplace(std::string(name), shell);
    // Where this load begins in loading_; 0 means it is the outermost. If A loads B and B loads C,
    // they start at 0, 1 and 2.
    const std::size_t firstLoaded = loading_.size();
    loading_.push_back({std::string(name), lookup.file->path});
    ++nesting_;
    auto error =
        Parse(*lookup.file, [&](FileParser& parser) { shell->SetRoot(parser.ParseTemplate(std::string(name))); });
    // Parse hands content errors back as a message, so the count comes down after a bad file too.
    --nesting_;
    if (!error && firstLoaded == 0) {
        // Only now is every template the load brought in complete; earlier loads were checked before.
        error = FindSpawnCycle();
    }
    if (!error) {
        // A nested load leaves its entry in the list: the outermost load still has to check it for
        // cycles and must be able to drop it if something later fails.
        if (firstLoaded == 0) {
            loading_.clear();
        }
        return engine::TemplateRef(shell);
    }
    // If B fails in the example of A, B and C, entries 1 and 2 go here. The message then makes A
    // fail as well, and A removes entry 0.
    for (std::size_t i = firstLoaded; i < loading_.size(); ++i) {
        if (auto dropped = templates_.find(loading_[i].name); dropped != templates_.end()) {
            dropped->second->SetRoot(nullptr);  // nothing outside this failed load holds it
            templates_.erase(dropped);
        }
    }
    loading_.resize(firstLoaded);
    return *error;
}

// Runs while loading_ is still filled. Its entries are all in templates_, since both are added to
// and dropped from together, so the lookups below can be used without a check.
engine::Problem ContentLibrary::FindSpawnCycle() const {
    // Leads from a template back to its file for the message, and limits the search to this load.
    // Templates from earlier loads are complete and cannot refer to these.
    std::map<const engine::Template*, const Loading*> loaded;
    for (const Loading& entry : loading_) {
        loaded.emplace(templates_.find(entry.name)->second.get(), &entry);
    }
    // Depth first: a template met again while still on the path closes a cycle.
    std::set<const engine::Template*> done;
    std::vector<const engine::Template*> path;
    // Returns true once a cycle is found, leaving it in `path`; otherwise it takes its own step
    // off again. The lambda receives itself as an argument because it cannot name itself inside
    // its body.
    const auto search = [&](const auto& self, const engine::Template* from) -> bool {
        path.push_back(from);
        for (const engine::Template* next : engine::CopiedTemplates(from->Root())) {
            if (!loaded.contains(next) || done.contains(next)) {
                continue;
            }
            if (const auto onPath = std::find(path.begin(), path.end(), next); onPath != path.end()) {
                // Drops the steps that only lead to the cycle and repeats its first template at
                // the end. If the path is A, B, C and C copies B, the message shows "B -> C -> B".
                path.erase(path.begin(), onPath);
                path.push_back(next);
                return true;
            }
            if (self(self, next)) {
                return true;
            }
        }
        path.pop_back();
        // Marked only after everything it copies has been searched without finding a cycle, so
        // later searches can skip it.
        done.insert(from);
        return false;
    };
    for (const Loading& entry : loading_) {
        const engine::Template* start = templates_.find(entry.name)->second.get();
        if (done.contains(start) || !search(search, start)) {
            continue;
        }
        std::string cycle;
        for (const engine::Template* step : path) {
            cycle += (cycle.empty() ? "" : " -> ") + step->Name();
        }
        const std::string& first = path.front()->Name();
        return loaded.at(path.front())->file + ": template \"" + first + "\" can create itself: " + cycle;
    }
    return std::nullopt;
}

// The parser lives for this call alone, so run has to move out what it wants to keep; after an
// error the half-built tree is destroyed with the parser.
template <class Run>
engine::Problem ContentLibrary::Parse(const ContentFile& file, const Run& run) {
    try {
        FileParser parser(*this, file);
        run(parser);
        return std::nullopt;
    } catch (const ContentError& error) {
        // The text already begins with the file, put there by Fail or ParseDocument; the JSON
        // library's own messages do not, so the path is added below.
        return error.what();
    } catch (const Json::exception& error) {
        // Every field is checked before it is read, so this is a bug in the loader, not only in the file.
        return file.path + ": " + error.what();
    }
}

}  // namespace content
