/*
 * Draws the 3D world as instanced batches: the shadow map first, then opaque objects, the sky and
 * the see-through objects. draw runs the steps, and each relies on those before it: build fills
 * draws_, order_opaque derives opaque_, casts_ and scene_bounds_ from it, draw_shadow turns these
 * into shadow_fit_, and use_object_program hands that and spots_ to the shader. A mesh id from
 * meshes_ is also the index into gpu_meshes_. Object programs are compiled per number of spot
 * lights and soft edge, then kept. Shader failures are logged, and what needed the shader is not
 * drawn.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/media/camera.h"
#include "engine/media/draw_registry.h"
#include "engine/media/material.h"
#include "engine/media/sky_settings.h"
#include "engine/render/render_log_items.h"
#include "engine/render/scene_shaders.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

namespace {
// A clear day's sky when the scene names none.
constexpr glm::vec3 kDefaultHorizon{0.66f, 0.83f, 0.96f};
// The overhead colour is the horizon's deeper shade.
constexpr glm::vec3 kZenithShade{0.55f, 0.72f, 0.98f};
// Locations 0 and 1 are the mesh's position and picture coordinates. A mat4 takes one location per
// column, so the instance matrix fills 2 to 5.
constexpr GLuint kInstanceAttribute = 2;
// After the instance matrix's four columns.
constexpr GLuint kColourAttribute = 6;
// Texels across the sun's shadow map: about 5 cm on a level's lot, soft edges over two.
constexpr int kShadowMapSize = 1024;
// What is lower than this casts no shadow worth a draw: the ground, paint, thin slabs.
constexpr float kLowestCaster = 0.2f;
// Unit 0 is for the pictures of materials and the sky, so the map can stay bound while those
// change.
constexpr GLint kShadowUnit = 1;

glm::vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// As Camera::main_camera, which walks the scene to find the first of several in scene order;
// with one marked camera among the enabled ones there is nothing to order.
const Camera* main_camera(const engine::World& world) {
    const Camera* found = nullptr;
    for (const Camera* c : listed_cameras(world)) {
        if (!c->main) continue;
        if (found) return Camera::main_camera(world);
        found = c;
    }
    // Null when no listed camera is marked; draw then shows only the sky colour.
    return found;
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
}  // namespace

namespace {
// What goes before the object shader's body for a variant.
std::string object_variant_defines(int spots, bool soft) {
    // Two spot lights with a soft edge give `#define SPOT_LIGHTS 2` and `#define SOFT_EDGE`. With
    // neither the text is empty, which is the variant the constructor compiles into slot 0.
    // GlProgram later puts the version line above these defines, where GLSL requires it.
    std::string defines;
    if (spots > 0) defines += "#define SPOT_LIGHTS " + std::to_string(spots) + "\n";
    if (soft) defines += "#define SOFT_EDGE\n";
    return defines;
}
}  // namespace

// Each pair of spot count and soft edge has its own slot: 3 spots with a soft edge is 3 * 2 + 1 =
// 7. A variant is compiled when first needed and tried only once; the failure flag keeps a broken
// one from being compiled and logged again every frame. Returns null for a failed variant. The cap
// in choose_spot_lights bounds the index.
const GlProgram* ScenePass::object_program(int spots, bool soft) {
    const auto index = static_cast<std::size_t>(spots * 2 + (soft ? 1 : 0));
    if (!objects_[index] && !object_failed_[index]) {
        try {
            objects_[index] = std::make_unique<GlProgram>(
                shaders::kObjectVertex,
                object_variant_defines(spots, soft) + shaders::kObjectFragment, "scene objects");
        } catch (const std::runtime_error& e) {
            object_failed_[index] = true;
            log().write(log_items::render_shader_failed, e.what());
        }
    }
    return objects_[index].get();
}

ScenePass::ScenePass() {
    try {
        objects_[0] = std::make_unique<GlProgram>(shaders::kObjectVertex, shaders::kObjectFragment,
                                                  "scene objects");
        sky_ = std::make_unique<GlProgram>(shaders::kSkyVertex, shaders::kSkyFragment, "sky");
    } catch (const std::runtime_error& e) {
        // The object program may already have compiled when the sky's throws. Both are dropped,
        // because draw takes a filled slot 0 to mean that sky_ exists too.
        for (auto& program : objects_) program.reset();
        sky_.reset();
        log().write(log_items::render_shader_failed, e.what());
        return;
    }
    glGenBuffers(1, &instance_buffer_);
    // A core profile draws nothing without a vertex array bound, even for a shader that reads no
    // attributes, so the sky has an empty one.
    glGenVertexArrays(1, &sky_vao_);
    try {
        shadow_ = std::make_unique<ShadowMap>(kShadowMapSize);
    } catch (const std::runtime_error& e) {
        // Without the map the scene is drawn unshadowed.
        log().write(log_items::render_shader_failed, e.what());
    }
}

// The GL names are plain numbers that nothing else frees, so the context they were made in must
// still be current here.
ScenePass::~ScenePass() {
    for (const GpuMesh& m : gpu_meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    if (instance_buffer_) glDeleteBuffers(1, &instance_buffer_);
    if (sky_vao_) glDeleteVertexArrays(1, &sky_vao_);
}

ScenePass::Sky ScenePass::sky_of(FrameContext& frame) const {
    // The default holds when the world has no sky material. A material replaces the horizon, and
    // the zenith is worked out again from it.
    Sky sky{kDefaultHorizon, kDefaultHorizon * kZenithShade, 0.0f, 0};
    if (const Material* m = sky_material_of(frame.world)) {
        sky.horizon = rgb(m->color());
        sky.zenith = sky.horizon * kZenithShade;
        sky.rotation = glm::radians(m->get_float("_Rotation"));
        if (!m->picture().empty()) {
            const GLuint picture = frame.textures.get(m->picture());
            // The cache's white texture counts as no picture: sky.picture stays 0, and draw_sky
            // passes that on as u_has_picture being false.
            if (picture != frame.textures.white()) sky.picture = picture;
        }
    }
    return sky;
}

void ScenePass::draw(FrameContext& frame) {
    // Slot 0 is empty only when the constructor failed, and then the sky program, buffer and
    // vertex array are missing too.
    if (!objects_[0]) return;
    const Camera* camera = main_camera(frame.world);
    const Sky sky = sky_of(frame);
    if (!camera) {
        // Logged once per stretch without a camera, not each frame; the flag is cleared as soon as
        // a camera is found again.
        if (!reported_no_camera_)
            log().write(log_items::render_no_main_camera,
                        "no enabled main camera on an active object: only the sky is drawn");
        reported_no_camera_ = true;
        glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    reported_no_camera_ = false;
    const View view = View::of(*camera, frame.size);

    const auto prepare_start = std::chrono::steady_clock::now();
    // The batches carry mesh ids from meshes_, so the build comes before the uploads: whatever
    // shapes it adds must be on the GPU before a batch is drawn.
    draws_.build(listed_renderers(frame.world), view, meshes_);
    choose_spot_lights(frame.world, view);
    upload_new_meshes();
    upload_instances();
    const auto batches = draws_.batches();
    // Relies on the see-through batches standing after all others. With none, the index equals the
    // number of batches and the last draw_objects gets an empty span.
    const auto first_transparent = static_cast<std::size_t>(
        std::find_if(batches.begin(), batches.end(),
                     [](const Batch& b) { return b.order == DrawOrder::Transparent; }) -
        batches.begin());
    order_opaque(batches.first(first_transparent), view.position);
    frame.stats.prepare_ms += ms_since(prepare_start);

    const SceneLighting lighting = scene_lighting(frame.world);
    // Comes before any object is drawn, because the object shader is given the finished map and
    // the matrix that fits it.
    draw_shadow(view, lighting, frame);
    // The sky after the opaque objects, only where they left the far depth, so no pixel is
    // shaded twice; see-through objects blend over both.
    draw_objects(view, sky, lighting, opaque_, frame);
    draw_sky(view, sky, rgb(lighting.sun_color) * 0.15f, frame.stats);
    draw_objects(view, sky, lighting, batches.subspan(first_transparent), frame);
    // The passes after this one (the canvas) start from plain state.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

// Refills spots_ for this frame in three steps: collect, drop what is out of view, cap. The number
// left also selects the shader variant, so it must not change between here and the last
// draw_objects.
void ScenePass::choose_spot_lights(const engine::World& world, const View& view) {
    spots_.clear();
    for (const LightSource* source : listed_light_sources(world)) source->add_spot_lights(spots_);
    // A light lights nothing the camera sees when the sphere of its reach is out of view (a
    // street of lamps behind the camera), and every light costs every pixel its share.
    std::erase_if(spots_, [&](const SpotLight& s) {
        const float length = glm::length(s.direction);
        // A zero direction cannot be normalised and becomes +z, the same replacement
        // use_object_program makes, so this test and the shading agree on where the lamp points.
        const glm::vec3 along = length > 0 ? s.direction / length : glm::vec3(0, 0, 1);
        const float half = std::max(s.range, 0.0f) * 0.5f;
        return !view.sees(s.position + along * half, half);
    });
    const std::size_t cap = shaders::kMaxSpotLights;
    if (spots_.size() <= cap) return;
    // The nearest ones light what the camera is most likely looking at.
    const glm::vec3 eye = view.position;
    auto nearer = [&](const SpotLight& a, const SpotLight& b) {
        // Squared distances order the same way as distances and need no square root.
        return glm::dot(a.position - eye, a.position - eye) <
               glm::dot(b.position - eye, b.position - eye);
    };
    // Puts the `cap` nearest lights in front, in no particular order, which is cheaper than a full
    // sort. The check above guarantees that there are more than `cap`.
    std::nth_element(spots_.begin(), spots_.begin() + cap, spots_.end(), nearer);
    spots_.resize(cap);
}

// Works on a copy of the batches, as the span is read-only. opaque_, opaque_distance_ and casts_
// run in parallel, so index i means the same batch in all three. The same walk gathers the bounds
// of the opaque objects, which draw_shadow later fits the sun's view to.
void ScenePass::order_opaque(std::span<const Batch> opaque, const glm::vec3& eye) {
    const auto bounds = draws_.bounds();
    opaque_.assign(opaque.begin(), opaque.end());
    opaque_distance_.resize(opaque_.size());
    casts_.resize(opaque_.size());
    scene_bounds_ = {};
    for (std::size_t i = 0; i < opaque_.size(); ++i) {
        const Batch& b = opaque_[i];
        float nearest = 1e30f;
        bool casts = false;
        // Bounds are stored per instance in the order of the instance buffer: a batch with first 4
        // and count 3 owns 4, 5 and 6.
        for (std::uint32_t k = b.first; k < b.first + b.count; ++k) {
            const glm::vec3 centre = bounds[k].centre;
            const glm::vec3 half = bounds[k].half;
            scene_bounds_.add(centre, half);
            // The full height decides: a half height of 0.05 is 0.1 tall and casts nothing, one of
            // 0.5 is 1.0 tall and casts. One tall instance is enough for its whole batch, since
            // the batch is drawn in one call.
            casts = casts || half.y * 2.0f >= kLowestCaster;
            // Measured to the centre of the instance and left squared, as it only serves to
            // compare batches.
            nearest = std::min(nearest, glm::dot(centre - eye, centre - eye));
        }
        opaque_distance_[i] = nearest;
        casts_[i] = casts && b.order == DrawOrder::Solid;
    }
    // Solid shapes nearest first, so the depth test turns away more of what lies behind; the
    // flat ones stay after them. An insertion sort: a few dozen batches, no allocation.
    for (std::size_t i = 1; i < opaque_.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            // Both neighbours must be solid, so a batch of another order is never moved or passed.
            // Only a strictly nearer batch moves, so equals keep their order. Squared distances 9,
            // 4, 1 become 4, 9, 1 and then 1, 4, 9.
            const bool swap = opaque_[j].order == opaque_[j - 1].order &&
                              opaque_[j].order == DrawOrder::Solid &&
                              opaque_distance_[j] < opaque_distance_[j - 1];
            if (!swap) break;
            std::swap(opaque_[j], opaque_[j - 1]);
            std::swap(opaque_distance_[j], opaque_distance_[j - 1]);
            // The flag has to travel with its batch, or draw_shadow would skip a caster and draw a
            // flat one.
            const bool c = casts_[j];
            casts_[j] = casts_[j - 1];
            casts_[j - 1] = c;
        }
    }
}

// Points the matrix columns at the batch's first instance, since neither GL 3.3 nor ES 3.0 can
// start an instanced draw at an offset. With first 3 the matrix begins at byte 3 * 64 = 192 and
// its columns at 192, 208, 224 and 240. The caller must have instance_buffer_ bound as the array
// buffer, because glVertexAttribPointer records that binding. The mesh is a separate argument so
// the shadow map can draw another mesh with the same instances.
void ScenePass::bind_instances(const Batch& batch, std::uint32_t mesh_id) const {
    const GpuMesh& mesh = gpu_meshes_[mesh_id];
    glBindVertexArray(mesh.vao);
    const std::size_t offset = static_cast<std::size_t>(batch.first) * sizeof(glm::mat4);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(offset + column * sizeof(glm::vec4)));
}

void ScenePass::draw_shadow(const View& view, const SceneLighting& lighting, FrameContext& frame) {
    // Reset before the early returns, so a frame without shadows does not go on using the fit of
    // the frame before.
    shadow_fit_ = {};
    if (!shadow_ || lighting.shadow_strength <= 0.0f) return;
    if (std::none_of(casts_.begin(), casts_.end(), [](bool c) { return c; })) return;
    shadow_fit_ = fit_sun_shadow(view, lighting.sun_direction, scene_bounds_, shadow_->size());
    if (!shadow_fit_.valid) return;
    shadow_->begin(shadow_fit_.view_projection);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (std::size_t i = 0; i < opaque_.size(); ++i) {
        if (!casts_[i]) continue;
        const Batch& batch = opaque_[i];
        // May be a model's coarse cut that no batch names. It is on the GPU all the same, because
        // upload_new_meshes uploads everything in the library and not just what is drawn.
        const std::uint32_t mesh = meshes_.shadow_mesh(batch.mesh);
        bind_instances(batch, mesh);
        glDrawElementsInstanced(GL_TRIANGLES, gpu_meshes_[mesh].index_count, GL_UNSIGNED_INT,
                                nullptr, static_cast<GLsizei>(batch.count));
        // Shadow draws count as draw calls but not towards objects or triangles, which
        // draw_objects adds up.
        ++frame.stats.draw_calls;
    }
    glBindVertexArray(0);
    shadow_->end(frame.size);
}

// The library only appends, so comparing sizes finds what is new: with 5 meshes uploaded and 7 in
// the library, ids 5 and 6 follow. Pushing them in order is what keeps index and id equal.
void ScenePass::upload_new_meshes() {
    while (gpu_meshes_.size() < meshes_.size()) {
        const MeshData& data = meshes_.mesh(static_cast<std::uint32_t>(gpu_meshes_.size()));
        GpuMesh m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // The vertex array remembers its index buffer, so this is bound while m.vao is. The array
        // buffer is remembered only through the glVertexAttribPointer calls below.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // Eight floats make 32 bytes a vertex: position at byte 0, picture coordinates at 12,
        // colour at 20.
        const GLsizei stride = MeshData::kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(kColourAttribute);
        glVertexAttribPointer(kColourAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(5 * sizeof(float)));
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(kInstanceAttribute + column);
            // A divisor of 1 advances the matrix once per instance instead of per vertex. The
            // pointers themselves are left to bind_instances, as their offset differs from batch
            // to batch.
            glVertexAttribDivisor(kInstanceAttribute + column, 1);
        }
        glBindVertexArray(0);
        m.index_count = static_cast<GLsizei>(data.indices.size());
        gpu_meshes_.push_back(m);
    }
}

void ScenePass::upload_instances() {
    const auto instances = draws_.instances();
    const std::size_t bytes = instances.size_bytes();
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // Grows to at least double and never shrinks, so a slowly growing scene seldom reallocates.
    // From 6400 bytes, a need of 7000 gives 12800, while a need of 20000 gives exactly 20000.
    if (bytes > instance_capacity_) {
        instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    // GL reports an error for mapping an empty range.
    if (bytes == 0) return;
    // The old contents are not needed, so the driver need not wait for the frame before to
    // finish reading them.
    void* target = glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (target) {
        std::memcpy(target, instances.data(), bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
}

void ScenePass::draw_sky(const View& view, const Sky& sky, const glm::vec3& glow,
                         FrameStats& stats) {
    // Rotation only: the sky is infinitely far away.
    const glm::mat4 turn = view.projection * glm::mat4(glm::mat3(view.view));
    const glm::mat4 inverse = glm::inverse(turn);
    sky_->use();
    glUniformMatrix4fv(sky_->uniform("u_inverse_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform3fv(sky_->uniform("u_horizon"), 1, glm::value_ptr(sky.horizon));
    glUniform3fv(sky_->uniform("u_zenith"), 1, glm::value_ptr(sky.zenith));
    glUniform3fv(sky_->uniform("u_glow"), 1, glm::value_ptr(glow));
    glUniform1f(sky_->uniform("u_rotation"), sky.rotation);
    glUniform1i(sky_->uniform("u_has_picture"), sky.picture != 0);
    glUniform1i(sky_->uniform("u_picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sky.picture);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far depth, the value left where no object was drawn, and GL_LESS would
    // turn it away there.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(sky_vao_);
    // sky_vao_ has no attributes, so the vertex shader makes the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    ++stats.draw_calls;
    stats.triangles += 1;
}

// Selects a variant and sets everything that is the same for all batches of the frame;
// draw_objects adds the material's values. Uniforms belong to a program, not to the context, so
// every switch has to set them again. Returns null, with nothing changed, when the variant does
// not compile.
const GlProgram* ScenePass::use_object_program(int spots, bool soft, const View& view,
                                               const Sky& sky, const SceneLighting& lighting) {
    const GlProgram* program = object_program(spots, soft);
    if (!program) return nullptr;
    const GlProgram& p = *program;
    p.use();
    glUniformMatrix4fv(p.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view.view_projection));
    glUniform3fv(p.uniform("u_camera_position"), 1, glm::value_ptr(view.position));
    const glm::vec3 sun_direction = glm::normalize(lighting.sun_direction);
    glUniform3fv(p.uniform("u_sun_direction"), 1, glm::value_ptr(sun_direction));
    const glm::vec3 sun = rgb(lighting.sun_color), ambient = rgb(lighting.ambient_color);
    glUniform3fv(p.uniform("u_sun_color"), 1, glm::value_ptr(sun));
    glUniform3fv(p.uniform("u_ambient_sky"), 1, glm::value_ptr(ambient));
    const glm::vec3 ground = ambient * 0.6f;
    glUniform3fv(p.uniform("u_ambient_ground"), 1, glm::value_ptr(ground));
    // Fog takes the horizon's colour, so what fades into it matches the sky behind.
    glUniform3fv(p.uniform("u_fog_color"), 1, glm::value_ptr(sky.horizon));
    glUniform1f(p.uniform("u_fog_density"), std::max(lighting.fog_density, 0.0f));
    glUniform1i(p.uniform("u_picture"), 0);
    glUniform1f(p.uniform("u_exposure"), 1.0f);
    // Texture space: -1..1 of the light's clip space to 0..1.
    const glm::mat4 to_texture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    // The scale applies first, then the shift: -1 becomes -0.5 + 0.5 = 0 and 1 becomes 1. Depth is
    // mapped along with x and y.
    const glm::mat4 shadow_matrix = to_texture * shadow_fit_.view_projection;
    glUniformMatrix4fv(p.uniform("u_shadow_matrix"), 1, GL_FALSE, glm::value_ptr(shadow_matrix));
    glUniform1i(p.uniform("u_has_shadow"), shadow_fit_.valid);
    // Set even when there is no map: a sampler left alone reads unit 0, which belongs to
    // u_picture.
    glUniform1i(p.uniform("u_shadow"), kShadowUnit);
    glUniform1f(p.uniform("u_shadow_strength"), std::clamp(lighting.shadow_strength, 0.0f, 1.0f));
    if (shadow_) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadow_->texture());
    }

    const auto spot_count = static_cast<GLint>(spots_.size());
    if (spot_count > 0) {
        // The fixed arrays are large enough because choose_spot_lights leaves at most
        // kMaxSpotLights.
        glm::vec3 positions[shaders::kMaxSpotLights], directions[shaders::kMaxSpotLights],
            colours[shaders::kMaxSpotLights], shapes[shaders::kMaxSpotLights];
        for (std::size_t i = 0; i < spots_.size(); ++i) {
            const SpotLight& s = spots_[i];
            positions[i] = s.position;
            const float length = glm::length(s.direction);
            directions[i] = length > 0 ? s.direction / length : glm::vec3(0, 0, 1);
            colours[i] = rgb(s.color) * std::max(s.intensity, 0.0f);
            // The angle is the whole cone's, so half of it is measured from the axis; the clamp
            // keeps that half below 90 degrees and its cosine positive. An angle of 60 gives cos
            // 30° = 0.866 for the outer edge and cos 21° = 0.934 for the inner one, at 0.7 of the
            // half angle.
            const float half = glm::radians(std::clamp(s.angle, 1.0f, 179.0f)) * 0.5f;
            shapes[i] = {std::max(s.range, 1e-3f), std::cos(half), std::cos(half * 0.7f)};
        }
        glUniform3fv(p.uniform("u_spot_position"), spot_count, glm::value_ptr(positions[0]));
        glUniform3fv(p.uniform("u_spot_direction"), spot_count, glm::value_ptr(directions[0]));
        glUniform3fv(p.uniform("u_spot_color"), spot_count, glm::value_ptr(colours[0]));
        glUniform3fv(p.uniform("u_spot_shape"), spot_count, glm::value_ptr(shapes[0]));
    }
    // Pictures go to the first unit.
    glActiveTexture(GL_TEXTURE0);
    return program;
}

// Draws the batches in the order given and leaves sorting to the caller. It runs twice a frame,
// for the opaque batches and for the see-through ones, and sets the GL state it needs each time
// because the sky is drawn in between.
void ScenePass::draw_objects(const View& view, const Sky& sky, const SceneLighting& lighting,
                             std::span<const Batch> batches, FrameContext& frame) {
    if (batches.empty()) return;
    // Spot lights are the frame's; soft edges the material's. Uniform places are looked up
    // again after a switch, which happens for the few soft-edged batches only.
    const int spots = static_cast<int>(spots_.size());
    // No variant is negative, so the first batch always selects a program.
    int current = -1;
    const GlProgram* program = nullptr;
    GLint color_at = -1, emission_at = -1, soft_edge_at = -1, has_picture_at = -1;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see view.h
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    // bind_instances takes its matrices from this binding.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    bool blending = false;
    for (const Batch& batch : batches) {
        // Blending stays on for the rest of the span, so nothing opaque may follow a see-through
        // batch. These batches are still tested against depth but no longer write it, so one does
        // not cut out another drawn after it.
        if (batch.order == DrawOrder::Transparent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const Material& m = *batch.material;
        const float soft_edge = std::clamp(m.get_float("_SoftEdge"), 0.0f, 1.0f);
        const int variant = spots * 2 + (soft_edge > 0.0f ? 1 : 0);
        if (variant != current) {
            current = variant;
            program = use_object_program(spots, soft_edge > 0.0f, view, sky, lighting);
            // `current` already names the failed variant, so the following batches that share it
            // do not ask again and are skipped by the check below.
            if (!program) continue;
            const GlProgram& p = *program;
            color_at = p.uniform("u_color");
            emission_at = p.uniform("u_emission");
            soft_edge_at = p.uniform("u_soft_edge");
            has_picture_at = p.uniform("u_has_picture");
            glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        }
        if (!program) continue;
        const Color& c = m.color();
        glUniform4f(color_at, c.r, c.g, c.b, c.a);
        glUniform1f(emission_at, m.get_float("_Emission"));
        glUniform1f(soft_edge_at, soft_edge);
        const GLuint picture = frame.textures.get(m.picture());
        // As for the sky, the white texture counts as no picture.
        glUniform1i(has_picture_at, picture != frame.textures.white());
        glBindTexture(GL_TEXTURE_2D, picture);
        const GpuMesh& mesh = gpu_meshes_[batch.mesh];
        bind_instances(batch, batch.mesh);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++frame.stats.draw_calls;
        frame.stats.objects += static_cast<int>(batch.count);
        // Three indices make a triangle: 4 instances of a 36-index box add 4 * 36 / 3 = 48.
        frame.stats.triangles += static_cast<int>(batch.count) * mesh.index_count / 3;
    }
    // Unbound so that a later change of index buffer does not end up in the last mesh's vertex
    // array.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::render
