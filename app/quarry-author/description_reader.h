// How the hand-written descriptions are read: every JSON object's keys read at most once (a key
// nobody read is a mistake), numbers, points, sizes and lists checked as they are taken, and
// every mistake a ContentError naming the file and the JSON pointer of the field. Shared by the
// level and race track readers. Depends on nlohmann-json, glm and the engine's content error.
#pragma once

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/quarry-author/level_description.h"
#include "engine/content_error.h"

namespace author::reading {

using nlohmann::json;

// A description file's JSON; a file that cannot be read, or broken JSON (with its line and
// column), is a ContentError naming `file`.
inline json read_json_file(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path);
    if (!in) throw engine::ContentError(file, "", "cannot be read");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw engine::ContentError(file, "", std::string("expected JSON: ") + e.what());
    }
}

inline std::string number_text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// One JSON object of a description: every key is read at most once and a key nobody read is
// a mistake (a misspelt field must not be dropped without a word).
class Fields {
public:
    Fields(const json& j, std::string pointer, const std::string& file)
        : j_(j), pointer_(std::move(pointer)), file_(file) {
        if (!j.is_object()) fail(pointer_, "an object");
    }
    const json* optional(const char* key) {
        read_.insert(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const json& required(const char* key) {
        if (const json* v = optional(key)) return *v;
        fail(pointer_ + "/" + key, "this field, which is required");
    }
    std::string at(const char* key) const { return pointer_ + "/" + key; }
    const std::string& pointer() const { return pointer_; }
    void finish() const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!read_.contains(it.key()))
                fail(pointer_ + "/" + it.key(), "no field of this name here");
    }
    [[noreturn]] void fail(const std::string& pointer, const std::string& expected) const {
        throw engine::ContentError(file_, pointer, "expected " + expected);
    }

private:
    const json& j_;
    std::string pointer_;
    const std::string& file_;
    std::set<std::string, std::less<>> read_;
};

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& pointer, const std::string& expected) const {
        throw engine::ContentError(file_, pointer, "expected " + expected);
    }
    Fields fields(const json& j, const std::string& pointer) const {
        return Fields(j, pointer, file_);
    }
    float number(const json& j, const std::string& pointer) const {
        if (!j.is_number()) fail(pointer, "a number");
        const auto v = j.get<double>();
        if (!std::isfinite(v) || std::abs(v) > 100000.0) fail(pointer, "a number within ±100000");
        return static_cast<float>(v);
    }
    float positive(const json& j, const std::string& pointer) const {
        const float v = number(j, pointer);
        if (!(v > 0.0f)) fail(pointer, "a number above 0, found " + number_text(v));
        return v;
    }
    int whole(const json& j, const std::string& pointer, int lo, int hi) const {
        if (!j.is_number_integer())
            fail(pointer,
                 "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        const auto v = j.get<long long>();
        if (v < lo || v > hi)
            fail(pointer, "a whole number from " + std::to_string(lo) + " to " +
                              std::to_string(hi) + ", found " + std::to_string(v));
        return static_cast<int>(v);
    }
    bool boolean(const json& j, const std::string& pointer) const {
        if (!j.is_boolean()) fail(pointer, "true or false");
        return j.get<bool>();
    }
    std::string text(const json& j, const std::string& pointer) const {
        if (!j.is_string() || j.get<std::string>().empty()) fail(pointer, "a non-empty string");
        return j.get<std::string>();
    }
    template <std::size_t N>
    std::array<float, N> numbers(const json& j, const std::string& pointer,
                                 const char* what) const {
        if (!j.is_array() || j.size() != N) fail(pointer, what);
        std::array<float, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = number(j[i], pointer + "/" + std::to_string(i));
        return out;
    }
    glm::vec2 point(const json& j, const std::string& pointer) const {
        const auto v = numbers<2>(j, pointer, "a point [x, z]");
        return {v[0], v[1]};
    }
    glm::vec2 size2(const json& j, const std::string& pointer) const {
        const auto v = numbers<2>(j, pointer, "a size [width, depth]");
        if (!(v[0] > 0 && v[1] > 0)) fail(pointer, "a size [width, depth] above 0 both ways");
        return {v[0], v[1]};
    }
    glm::vec3 size3(const json& j, const std::string& pointer) const {
        const auto v = numbers<3>(j, pointer, "a size [width, height, depth]");
        if (!(v[0] > 0 && v[1] > 0 && v[2] > 0))
            fail(pointer, "a size [width, height, depth] above 0 every way");
        return {v[0], v[1], v[2]};
    }
    const json& list(const json& j, const std::string& pointer) const {
        if (!j.is_array()) fail(pointer, "a list");
        return j;
    }

    // {"at": [x, z], "heading": deg, "count": n, "step": [dx, dz]}: n copies, each `step` on.
    void repeated(const json& j, const std::string& pointer, std::vector<Placed>& out) const {
        Fields f = fields(j, pointer);
        Placed first;
        first.at = point(f.required("at"), f.at("at"));
        if (const json* h = f.optional("heading")) first.heading = number(*h, f.at("heading"));
        int count = 1;
        if (const json* c = f.optional("count")) count = whole(*c, f.at("count"), 1, 100);
        glm::vec2 step{0.0f};
        if (const json* s = f.optional("step"))
            step = point(*s, f.at("step"));
        else if (count > 1)
            f.fail(f.at("step"), "a step [dx, dz] between the copies of a count above 1");
        f.finish();
        for (int i = 0; i < count; ++i) {
            Placed p = first;
            p.at += step * static_cast<float>(i);
            p.pointer = pointer;
            out.push_back(p);
        }
    }
    Area area(const json& j, const std::string& pointer, glm::vec2 default_size) const {
        Fields f = fields(j, pointer);
        Area a;
        a.pointer = pointer;
        a.at = point(f.required("at"), f.at("at"));
        a.size = default_size;
        if (const json* s = f.optional("size"))
            a.size = size2(*s, f.at("size"));
        else if (default_size.x <= 0)
            f.fail(f.at("size"), "this field, which is required");
        if (const json* h = f.optional("heading")) a.heading = number(*h, f.at("heading"));
        f.finish();
        return a;
    }
    std::vector<glm::vec2> points(const json& j, const std::string& pointer,
                                  std::size_t at_least) const {
        list(j, pointer);
        if (j.size() < at_least)
            fail(pointer, "at least " + std::to_string(at_least) + " points, found " +
                              std::to_string(j.size()));
        std::vector<glm::vec2> out;
        for (std::size_t i = 0; i < j.size(); ++i)
            out.push_back(point(j[i], pointer + "/" + std::to_string(i)));
        return out;
    }

private:
    const std::string& file_;
};

// {"around_lot", "lit", "snow", and a list per kind}: fences from one end to the other in
// panels, buildings at a size, the other kinds placed as copies like cones; what is not written
// keeps `out`'s value.
DressingDescription read_dressing(const Reader& r, const json& j, const std::string& pointer,
                                  DressingDescription out);
// One traffic car's path: {"points", "speed" (m/s), "loop", "police"}.
Traffic read_traffic(const Reader& r, const json& j, const std::string& pointer);

}  // namespace author::reading
