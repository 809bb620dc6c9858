/*
 * Turns JSON text into object trees and reports content faults as ContentErrors that carry a
 * location. Text passes a limit check before it is parsed; the resulting document is then walked
 * by TreeReader, which first creates the objects and components and queues each component's field
 * JSON, and afterwards loads those fields. References met while loading go through the
 * LoadContext's resolver to a PathIndex over the finished roots. The scene data check runs last,
 * because it needs the references to be set. The queue points into the document and the trees, so
 * both must stay alive and in place until the fields are read.
 */
#include "engine/scene_format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/content_error.h"
#include "engine/field_io.h"
#include "engine/file_kind.h"
#include "engine/load_context.h"
#include "engine/scene_data_check.h"
#include "engine/type_registry.h"

namespace engine {

namespace {

// Line and column of a byte offset, as editors show them.
std::string text_position(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The result refers into `object`, so it is valid only as long as the document is. A missing key
// has no location of its own, which is why the error names the enclosing object at `at`.
const Json& require_key(const Json& object, const char* key, const LoadContext& ctx,
                        const std::string& at, const char* expected) {
    auto it = object.find(key);
    if (it == object.end())
        throw ContentError(ctx.file, at,
                           std::string("expected the key \"") + key + "\" (" + expected + ")");
    return *it;
}

// Pass one makes every object and component; pass two reads the fields, once every object a
// reference may name exists.
class TreeReader {
public:
    // Keeps a reference to the context, which must outlive the reader.
    explicit TreeReader(LoadContext& ctx) : ctx_(ctx) {}

    // Builds one object and, by recursion, everything below it; `at` grows by one key or index per
    // step, as in "/objects/2/children/0". Optional keys that are absent leave the object as its
    // constructor made it. Fields are only queued here, so a reference may name an object that
    // comes later in the document.
    std::unique_ptr<Object> read_object(const Json& j, const std::string& at) {
        if (!j.is_object()) throw_expected(ctx_, at, "an object description", j);
        // Unknown keys are rejected rather than ignored, so a misspelt "childern" is an error
        // instead of a silently missing subtree. A new object key has to be added here and to the
        // message below.
        static const std::set<std::string> keys{"name",      "tag",        "layer",   "active",
                                                "transform", "components", "children"};
        for (const auto& [key, value] : j.items())
            if (!keys.count(key))
                throw ContentError(ctx_.file, join_pointer(at, key),
                                   "unknown object key '" + key +
                                       "' (expected name, tag, layer, active, transform, "
                                       "components or children)");
        const Json& name = require_key(j, "name", ctx_, at, "the object's name");
        // A "/" would split the name when the object is found by path.
        if (!name.is_string() || name.get<std::string>().empty() ||
            name.get<std::string>().find('/') != std::string::npos)
            throw_expected(ctx_, join_pointer(at, "name"), "a non-empty name without \"/\"", name);
        auto o = std::make_unique<Object>(name.get<std::string>());
        if (auto it = j.find("tag"); it != j.end()) {
            std::string tag;
            read_value(*it, tag, ctx_, join_pointer(at, "tag"));
            o->set_tag(tag);
        }
        if (auto it = j.find("layer"); it != j.end()) {
            int layer = 0;
            read_value(*it, layer, ctx_, join_pointer(at, "layer"));
            o->set_layer(layer);
        }
        if (auto it = j.find("active"); it != j.end()) {
            bool active = true;
            read_value(*it, active, ctx_, join_pointer(at, "active"));
            o->set_active(active);
        }
        if (auto it = j.find("transform"); it != j.end())
            read_transform(*it, *o, join_pointer(at, "transform"));
        // An object's components are read before its children, so the queue, and with it the order
        // of field loading, runs parent first and otherwise follows the document.
        if (auto it = j.find("components"); it != j.end()) {
            const std::string list_at = join_pointer(at, "components");
            if (!it->is_array()) throw_expected(ctx_, list_at, "an array of components", *it);
            for (std::size_t i = 0; i < it->size(); ++i)
                read_component((*it)[i], *o, join_pointer(list_at, std::to_string(i)));
        }
        if (auto it = j.find("children"); it != j.end()) {
            const std::string list_at = join_pointer(at, "children");
            if (!it->is_array()) throw_expected(ctx_, list_at, "an array of objects", *it);
            // Siblings need distinct names because references are paths: two children "Wheel" of
            // "/Car" would both be "/Car/Wheel".
            std::unordered_set<std::string> names;
            for (std::size_t i = 0; i < it->size(); ++i) {
                auto child = read_object((*it)[i], join_pointer(list_at, std::to_string(i)));
                if (!names.insert(child->name()).second)
                    throw ContentError(ctx_.file, join_pointer(list_at, std::to_string(i)),
                                       "expected a child name unique among its siblings, but \"" +
                                           child->name() + "\" is taken");
                // The child is attached once its own subtree is complete. If anything throws
                // before that, the unique_ptrs on the call stack release the partial tree.
                adopt_child(*o, std::move(child));
            }
        }
        return o;
    }

    // Call this once, after the last read_object and with the roots in their final container,
    // since loading a field may resolve a path to any of them. The load function is called
    // untested because read_component queues only components whose type has one.
    void read_fields() {
        for (auto& p : pending_) p.component->type().load(*p.component, *p.fields, ctx_, p.at);
    }

private:
    // Both pointers are non-owning: `component` belongs to an object of the tree, `fields` to the
    // caller's document.
    struct PendingFields {
        Component* component;
        const Json* fields;
        std::string at;
    };

    // Each key is applied on its own, so a transform may give just one of the three, and those
    // left out keep their current value.
    void read_transform(const Json& j, Object& o, const std::string& at) {
        if (!j.is_object()) throw_expected(ctx_, at, "an object with position, rotation, scale", j);
        for (const auto& [key, value] : j.items()) {
            const std::string field_at = join_pointer(at, key);
            if (key == "position") {
                o.transform().set_local_position(read_extent(value, ctx_, field_at));
            } else if (key == "rotation") {
                glm::quat q{};
                read_value(value, q, ctx_, field_at);
                o.transform().set_local_rotation(q);
            } else if (key == "scale") {
                o.transform().set_local_scale(read_extent(value, ctx_, field_at));
            } else {
                throw ContentError(
                    ctx_.file, field_at,
                    "unknown transform key '" + key + "' (expected position, rotation or scale)");
            }
        }
    }

    void read_component(const Json& j, Object& o, const std::string& at) {
        if (!j.is_object()) throw_expected(ctx_, at, "a component description", j);
        for (const auto& [key, value] : j.items())
            if (key != "type" && key != "enabled" && key != "fields")
                throw ContentError(
                    ctx_.file, join_pointer(at, key),
                    "unknown component key '" + key + "' (expected type, enabled or fields)");
        const Json& type_name = require_key(j, "type", ctx_, at, "the component's type name");
        if (!type_name.is_string())
            throw_expected(ctx_, join_pointer(at, "type"), "a type name", type_name);
        const TypeInfo* type = TypeRegistry::instance().find(type_name.get<std::string>());
        if (!type)
            throw ContentError(ctx_.file, join_pointer(at, "type"),
                               "unknown component type '" + type_name.get<std::string>() + "'");
        // The component is created in the first pass even though its fields are still unread, so
        // that references from other components can already find it in the second.
        Component& c = o.add_component(*type);
        if (auto it = j.find("enabled"); it != j.end()) {
            bool enabled = true;
            read_value(*it, enabled, ctx_, join_pointer(at, "enabled"));
            c.set_enabled(enabled);
        }
        if (auto it = j.find("fields"); it != j.end()) {
            const std::string fields_at = join_pointer(at, "fields");
            if (!it->is_object()) throw_expected(ctx_, fields_at, "an object of field values", *it);
            // A type without a load function accepts an empty "fields" object but no entries.
            // Returning early skips nothing but the queueing, which is the last step; a step added
            // after it would be missed for such types.
            if (!type->load) {
                if (!it->empty())
                    throw ContentError(ctx_.file, fields_at,
                                       "component type '" + type->name + "' has no fields");
                return;
            }
            // The address of `c` is kept while more components are added to the same object, so
            // this relies on add_component leaving existing components where they are.
            pending_.push_back({&c, &*it, fields_at});
        }
    }

    // Only declared here, because the body uses TreeBuilder, which is defined after this class.
    static void adopt_child(Object& parent, std::unique_ptr<Object> child);

    LoadContext& ctx_;
    std::vector<PendingFields> pending_;
};

}  // namespace

// Trees outside a world are assembled through set_parent's friend access.
class TreeBuilder {
public:
    // The parent link is set before the move, since `child` is null afterwards. Both directions
    // have to be set together: the parent owns the child, and the child points back.
    static void add_child(Object& parent, std::unique_ptr<Object> child) {
        child->link_parent(&parent);
        parent.children_.push_back(std::move(child));
    }
};

void TreeReader::adopt_child(Object& parent, std::unique_ptr<Object> child) {
    TreeBuilder::add_child(parent, std::move(child));
}

namespace {

// Deeper than any authored tree (an object level is two JSON levels: the object and its
// "children" array); past it the parser, the tree reader and the error messages would recurse
// far enough to overflow the stack.
constexpr std::size_t max_json_depth = 256;

// One pass over the text before parsing: bounds the nesting and finds numbers that no double
// holds (the parser reports those without a position). Strings are skipped, escapes included.
void check_json_limits(std::string_view text, const std::string& file) {
    // Counts brackets of both kinds without matching them; a mismatch is left to the parser.
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Leaves `i` on the closing quote. Skipping the character after a backslash keeps an
            // escaped quote from ending the string early, so the bracket in "a\"[" is not counted.
            // An unterminated string runs to the end of the text and is left for the parser to
            // report.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            // 256 open brackets pass and the 257th throws.
            if (++depth > max_json_depth)
                throw ContentError(file, text_position(text, i),
                                   "expected JSON nested at most " +
                                       std::to_string(max_json_depth) + " levels deep");
        } else if (c == ']' || c == '}') {
            // A stray closing bracket must not wrap the unsigned depth around to its maximum.
            if (depth > 0) --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            // Takes the longest run of characters a number can contain, without checking its
            // grammar. strchr also matches the terminating zero of its list, so the second test
            // keeps a zero byte in the text from counting as part of a number.
            while (i + 1 < text.size() && std::strchr("0123456789+-.eE", text[i + 1]) &&
                   text[i + 1] != '\0')
                ++i;
            // strtod needs a terminated string, which a piece of a string_view is not.
            const std::string number(text.substr(start, i - start + 1));
            const double value = std::strtod(number.c_str(), nullptr);
            // "1e999" overflows to infinity and is rejected here, while "1e-999" underflows to a
            // finite value and passes.
            if (!std::isfinite(value))
                throw ContentError(file, text_position(text, start),
                                   "expected a number within the range of a double, found " +
                                       number.substr(0, 40));
        }
    }
}

}  // namespace

Json parse_json(std::string_view text, const std::string& file) {
    // Must come before the parser, which would otherwise meet the deep nesting and out-of-range
    // numbers first.
    check_json_limits(text, file);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's own prefix; the position is given in lines and columns instead.
        if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
        throw ContentError(file, text_position(text, e.byte == 0 ? 0 : e.byte - 1),
                           "expected valid JSON (" + what + ")");
    } catch (const Json::exception& e) {
        // Catches the library's other exceptions, which carry no byte position. parse_error
        // derives from this type, so its handler has to stand first.
        throw ContentError(file, "", std::string("expected valid JSON (") + e.what() + ")");
    }
}

Json read_json_file(const std::filesystem::path& file) {
    // The largest value stands for "no limit".
    return read_json_file(file, std::numeric_limits<std::uintmax_t>::max());
}

Json read_json_file(const std::filesystem::path& file, std::uintmax_t max_bytes) {
    // Opening a pipe or a device would block or never end; only regular files are content.
    if (const std::string kind = not_a_regular_file(file); !kind.empty())
        throw ContentError(file.string(), "",
                           "expected a readable file, but it cannot be opened: " + kind);
    // Binary mode keeps line endings untouched, so the size limit applies to the bytes in the
    // file.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError(file.string(), "", "expected a readable file, but it cannot be opened");
    std::string text;
    // Taking the unlimited case separately also keeps `max_bytes + 1` below from wrapping to 0.
    if (max_bytes == std::numeric_limits<std::uintmax_t>::max()) {
        std::ostringstream all;
        all << in.rdbuf();
        text = std::move(all).str();
    } else {
        // One byte past the cap tells a file that is too large (or grew) from one that fits.
        text.resize(static_cast<std::size_t>(max_bytes) + 1);
        // A file shorter than the buffer sets the stream's fail and end bits, which is the normal
        // case; gcount tells how much arrived. With a cap of 10 the buffer holds 11 bytes: a
        // 10-byte file gives 10 and passes, a longer one gives 11 and throws.
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (text.size() > max_bytes)
            throw ContentError(file.string(), "",
                               "expected a file of at most " + std::to_string(max_bytes) +
                                   " bytes, but it is larger");
    }
    // Tests bad() and not fail(), since a short read above sets the latter without any error.
    if (in.bad())
        throw ContentError(file.string(), "", "expected a readable file, but reading failed");
    return parse_json(text, file.string());
}

namespace {
// References in content are written from the file's roots: "/Root/child". The trees are complete
// when fields are read, so every object's own path is indexed once on the first lookup; other
// spellings of a path ("/A//B") fall back to the walk.
class PathIndex {
public:
    // Keeps a reference to the vector, which may still be empty here and is filled before the
    // first lookup.
    explicit PathIndex(const std::vector<std::unique_ptr<Object>>& roots) : roots_(roots) {}

    // Gives nullptr for a path that is empty or does not start with "/".
    Object* resolve(std::string_view path) {
        if (path.empty() || path.front() != '/') return nullptr;
        if (!built_) build();
        if (auto it = by_path_.find(std::string(path)); it != by_path_.end()) return it->second;
        return find_in_roots(roots_, path);
    }

private:
    // Walks the trees with an explicit stack and records each object under its full path: a root
    // "Car" with a child "Wheel" gives "/Car" and "/Car/Wheel". It runs once, so later additions
    // or renames would not show in the index.
    void build() {
        built_ = true;
        std::vector<std::pair<Object*, std::string>> stack;
        for (const auto& r : roots_) stack.emplace_back(r.get(), "/" + r->name());
        while (!stack.empty()) {
            // The entry is moved out before the pop because pushing the children may reallocate
            // the stack.
            auto [o, path] = std::move(stack.back());
            stack.pop_back();
            for (const auto& c : o->children()) stack.emplace_back(c.get(), path + "/" + c->name());
            // `path` is moved only after the children's paths have been built from it.
            by_path_.emplace(std::move(path), o);
        }
    }

    const std::vector<std::unique_ptr<Object>>& roots_;
    bool built_ = false;
    std::unordered_map<std::string, Object*> by_path_;
};
}  // namespace

SceneContent build_scene(const Json& document, const std::string& file) {
    SceneContent scene;
    scene.file = file;
    // The index refers to `scene.roots` and the resolver to the index, so the context is usable
    // only within this function.
    PathIndex index(scene.roots);
    LoadContext ctx{file, [&](std::string_view path) { return index.resolve(path); }};
    if (!document.is_object())
        throw_expected(ctx, "", "a scene object {\"name\", \"objects\"}", document);
    for (const auto& [key, value] : document.items())
        if (key != "name" && key != "objects")
            throw ContentError(file, join_pointer("", key),
                               "unknown scene key '" + key + "' (expected name or objects)");
    const Json& name = require_key(document, "name", ctx, "", "the scene's name");
    if (!name.is_string()) throw_expected(ctx, "/name", "a string", name);
    scene.name = name.get<std::string>();
    const Json& objects = require_key(document, "objects", ctx, "", "the scene's object trees");
    if (!objects.is_array()) throw_expected(ctx, "/objects", "an array of objects", objects);
    TreeReader reader(ctx);
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string at = "/objects/" + std::to_string(i);
        auto root = reader.read_object(objects[i], at);
        if (!names.insert(root->name()).second)
            throw ContentError(
                file, at,
                "expected a root name unique in the scene, but \"" + root->name() + "\" is taken");
        scene.roots.push_back(std::move(root));
    }
    // Runs after the loop so that a component under the first root can refer to an object under
    // the last.
    reader.read_fields();
    check_scene_data(scene.roots, file);
    return scene;
}

// The single tree is held in a vector so that PathIndex serves it like a scene. Paths therefore
// begin with the root's own name, as in "/Car/Body", while JSON locations begin at "", the
// document itself.
std::unique_ptr<Object> build_tree(const Json& document, const std::string& file) {
    std::vector<std::unique_ptr<Object>> roots;
    PathIndex index(roots);
    LoadContext ctx{file, [&](std::string_view path) { return index.resolve(path); }};
    TreeReader reader(ctx);
    roots.push_back(reader.read_object(document, ""));
    reader.read_fields();
    check_scene_data(*roots.front(), file);
    // front() returns an lvalue, so the explicit move is needed to hand over ownership.
    return std::move(roots.front());
}

}  // namespace engine
