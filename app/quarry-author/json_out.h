// How generated content is written: numbers rounded to millimetres, lists of plain values on one
// line, everything else one entry a line, so the committed files diff well and are identical on
// every run. Depends on nlohmann-json and glm.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace author {

using Json = nlohmann::ordered_json;

// Rounded to 3 decimals, with -0 written as 0.
double rounded(double v);
Json vec3(glm::vec3 v);
// A point on the ground at a height.
Json ground(glm::vec2 p, float y = 0.0f);
Json yaw(float degrees);
// An object: name, optional transform, components, children.
Json object(const std::string& name);
Json component(const std::string& type, Json fields = Json::object());

std::string write_json(const Json& j);

}  // namespace author
