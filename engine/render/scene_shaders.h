// The GLSL of the scene pass: the lit, shadowed, fogged objects, the sky behind them and the
// sun's depth pass. Flat shading comes from the surface's screen-space derivatives, so meshes
// carry no normals and every face reads as one clean tone, as the low-poly look wants.
#pragma once

namespace engine::render::shaders {

// Each spot light costs every pixel its share (about 2 ms a frame at 1280x720 on a two-thread
// software renderer), so a frame takes the six that matter: two headlights and the lamps nearest.
inline constexpr int kMaxSpotLights = 6;

// The object program's variants: how many spot lights (0 to kMaxSpotLights, a constant the
// compiler unrolls the loop over) and whether soft edges are in. See object_variant_defines.

inline constexpr const char* kObjectVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in mat4 a_model;
layout(location = 6) in vec3 a_color;
uniform mat4 u_view_projection;
// World to the sun's shadow map, in texture space (0 to 1).
uniform mat4 u_shadow_matrix;
out vec3 v_world;
out vec2 v_uv;
out vec3 v_color;
out vec3 v_shadow;
void main() {
    v_color = a_color;
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_uv = a_uv;
    v_shadow = (u_shadow_matrix * world).xyz;
    gl_Position = u_view_projection * world;
}
)";

// A software renderer pays for every instruction on every pixel, branches not taken included,
// so what only some draws need is compiled in: SPOT_LIGHTS (their number) where spot lights shine
// (the night, headlights), SOFT_EDGE for the soft blobs on the ground.
// Lighting is summed in linear light (the colours as written are sRGB), shaped by a filmic
// curve and returned to sRGB; emission and fog mix after the curve, so an emissive colour and
// the horizon show exactly as written.
inline constexpr const char* kObjectFragment = R"(
#define MAX_SPOTS 6
in vec3 v_world;
in vec2 v_uv;
in vec3 v_color;
in vec3 v_shadow;
uniform vec3 u_camera_position;
uniform vec4 u_color;
uniform float u_emission;
#ifdef SOFT_EDGE
// How much of the shape's half-width its edge fades over (a soft blob on the ground).
uniform float u_soft_edge;
#endif
uniform int u_has_picture;
uniform sampler2D u_picture;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform int u_has_shadow;
uniform sampler2DShadow u_shadow;
// How much of the sun a shadow takes.
uniform float u_shadow_strength;
uniform float u_exposure;
#ifdef SPOT_LIGHTS
uniform vec3 u_spot_position[MAX_SPOTS];
uniform vec3 u_spot_direction[MAX_SPOTS];
uniform vec3 u_spot_color[MAX_SPOTS];
// range, cosine of the cone's edge, cosine where it reaches full strength
uniform vec3 u_spot_shape[MAX_SPOTS];
#endif
out vec4 o_color;

vec3 to_linear(vec3 c) { return c * c * (c * 0.2848 + 0.7152); }
vec3 to_srgb(vec3 c) {
    vec3 s = sqrt(c);
    return clamp(s * (1.138 - 0.138 * s) - 0.003 * (1.0 - s), 0.0, 1.0);
}
// A filmic shoulder and toe (a fit of the usual film curve).
vec3 filmic(vec3 x) {
    return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

// The share of sunlight that reaches this point.
float sunlight(float facing) {
    if (u_has_shadow == 0 || facing <= 0.0) return 1.0;
    vec3 p = v_shadow;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Grazing light needs a little more bias than light from straight above.
    p.z -= 0.0004 + 0.0012 * (1.0 - facing);
    // One compare tap: the map's linear filter already blends the four texels around it, the
    // softest edge a software renderer can pay for on every pixel of the lot.
    float lit = texture(u_shadow, p);
    // Fades out towards the map's far edge, where the lot gives way to fog.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
    return mix(1.0, mix(1.0, lit, u_shadow_strength), fade);
}

void main() {
    vec3 to_eye = u_camera_position - v_world;
    vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(n, to_eye) < 0.0) n = -n;
    // The sky lights what faces up; faces near the ground see less of it (a cheap occlusion).
    float open = clamp(0.72 + v_world.y * 0.4, 0.72, 1.0);
    vec3 light = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5) * mix(1.0, open, 1.0 - n.y * n.y);
    float facing = dot(n, -u_sun_direction);
    light += u_sun_color * max(facing, 0.0) * sunlight(facing);
#ifdef SPOT_LIGHTS
    for (int i = 0; i < SPOT_LIGHTS; ++i) {
        vec3 to_light = u_spot_position[i] - v_world;
        float d = length(to_light);
        vec3 l = to_light / max(d, 1e-4);
        float cone = smoothstep(u_spot_shape[i].y, u_spot_shape[i].z,
                                dot(-l, u_spot_direction[i]));
        float fade = clamp(1.0 - d / u_spot_shape[i].x, 0.0, 1.0);
        // Wrapped, so a road lit at a grazing angle by a headlight still reads as lit.
        float wrap = max(dot(n, l) + 0.5, 0.0) * (1.0 / 1.5);
        light += u_spot_color[i] * wrap * cone * fade * fade;
    }
#endif
    vec4 base = u_has_picture != 0 ? u_color * texture(u_picture, v_uv) : u_color;
    base.rgb *= v_color;
#ifdef SOFT_EDGE
    vec2 q = max(abs(v_uv - 0.5) * 2.0 - (1.0 - u_soft_edge), 0.0) / u_soft_edge;
    base.a *= 1.0 - smoothstep(0.0, 1.0, length(q));
#endif
    vec3 lit = to_srgb(filmic(to_linear(base.rgb) * light * u_exposure));
    vec3 c = mix(lit, base.rgb, clamp(u_emission, 0.0, 1.0));
    float fog_depth = length(to_eye) * u_fog_density;
    c = mix(c, u_fog_color, 1.0 - exp(-fog_depth * fog_depth));
    o_color = vec4(c, base.a);
}
)";

// Depth only: the solid batches seen from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in mat4 a_model;
uniform mat4 u_view_projection;
void main() {
    gl_Position = u_view_projection * (a_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

inline constexpr const char* kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec3 v_direction;
void main() {
    // One triangle over the whole screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far_point = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    vec4 near_point = u_inverse_view_projection * vec4(p, -1.0, 1.0);
    v_direction = far_point.xyz / far_point.w - near_point.xyz / near_point.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 v_direction;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_glow;
uniform float u_rotation;
uniform int u_has_picture;
uniform sampler2D u_picture;
out vec4 o_color;
const float PI = 3.14159265;
void main() {
    vec3 d = normalize(v_direction);
    float azimuth = atan(d.x, d.z) - u_rotation;
    vec3 c;
    if (u_has_picture != 0) {
        vec2 uv = vec2(fract(azimuth / (2.0 * PI)), acos(clamp(d.y, -1.0, 1.0)) / PI);
        c = u_horizon * texture(u_picture, uv).rgb;
    } else {
        float up = clamp(d.y, 0.0, 1.0);
        c = mix(u_horizon, u_zenith, pow(up, 0.6));
        c = mix(c, u_horizon * 0.82, clamp(-d.y * 4.0, 0.0, 1.0));
        // A brighter side of the sky, the way the sun would be; the rotation turns it.
        float side = pow(max(cos(azimuth), 0.0), 3.0) * exp(-abs(d.y) * 5.0);
        c += u_glow * side;
    }
    o_color = vec4(c, 1.0);
}
)";

}  // namespace engine::render::shaders
