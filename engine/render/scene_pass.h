// The 3D scene pass: the sky as background, then every visible Renderer seen from the main
// camera, instanced by mesh and material, nearest batches first, lit by the sun (shadowed through
// one depth pass of the same batches, shadow_map.h), a soft two-tone ambient light and up to
// six spot lights (headlights, street lamps), and faded into the horizon colour with distance.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/media/light_source.h"
#include "engine/media/sky_settings.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_pass.h"
#include "engine/render/scene_shaders.h"
#include "engine/render/shadow_map.h"

namespace engine::render {

class ScenePass : public RenderPass {
public:
    // Needs a current GL context; a shader that fails is logged and the pass draws only the
    // clear colour.
    ScenePass();
    ~ScenePass() override;
    void draw(FrameContext& frame) override;

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei index_count = 0;
    };
    struct Sky {
        glm::vec3 horizon;
        glm::vec3 zenith;
        float rotation;
        GLuint picture;
    };

    Sky sky_of(FrameContext& frame) const;
    void upload_new_meshes();
    void upload_instances();
    void draw_sky(const View& view, const Sky& sky, const glm::vec3& glow, FrameStats& stats);
    void draw_objects(const View& view, const Sky& sky, const SceneLighting& lighting,
                      std::span<const Batch> batches, FrameContext& frame);
    // The object program for `spots` spot lights, with or without soft edges, compiled the first
    // time it is needed; nullptr (logged once) where it does not compile.
    const GlProgram* object_program(int spots, bool soft);
    // Makes that program current with this frame's view, light, shadow and spot lights.
    const GlProgram* use_object_program(int spots, bool soft, const View& view, const Sky& sky,
                                        const SceneLighting& lighting);
    void choose_spot_lights(const engine::World& world, const View& view);
    // The opaque batches, nearest first, into opaque_; the casters' bounds into scene_bounds_.
    void order_opaque(std::span<const Batch> opaque, const glm::vec3& eye);
    // Binds `mesh_id` (the batch's mesh or its shadow cut) with the batch's instances.
    void bind_instances(const Batch& batch, std::uint32_t mesh_id) const;
    void draw_shadow(const View& view, const SceneLighting& lighting, FrameContext& frame);

    // The object program's variants, by spot lights (0 to shaders::kMaxSpotLights) times two
    // (soft edges); the first is made at once, to know the pass can draw.
    std::array<std::unique_ptr<GlProgram>, 2 * (shaders::kMaxSpotLights + 1)> objects_;
    std::array<bool, 2 * (shaders::kMaxSpotLights + 1)> object_failed_{};
    std::unique_ptr<GlProgram> sky_;
    MeshLibrary meshes_;
    std::vector<GpuMesh> gpu_meshes_;
    DrawList draws_;
    GLuint instance_buffer_ = 0;
    std::size_t instance_capacity_ = 0;
    GLuint sky_vao_ = 0;
    std::vector<SpotLight> spots_;
    std::unique_ptr<ShadowMap> shadow_;
    SunShadowFit shadow_fit_;
    std::vector<Batch> opaque_;
    std::vector<float> opaque_distance_;
    std::vector<bool> casts_;
    WorldBounds scene_bounds_;
    bool reported_no_camera_ = false;
};

}  // namespace engine::render
