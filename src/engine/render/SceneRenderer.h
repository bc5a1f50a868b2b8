#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RedrawArea.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewCache.h"
#include "engine/render/ViewChanges.h"

namespace eng {

// The 3D pass: meshes submitted during a frame are grouped by mesh and texture and drawn instanced,
// one draw call per group, after a shadow pass from the directional light. The shadow map is kept
// while the casters and the light stay where they were, so a still board costs no shadow pass. With
// view caching on, a frame whose items, camera and light are all as in the previous frame copies
// the previous picture instead of drawing it.
class SceneRenderer {
  public:
    explicit SceneRenderer(GlDevice& device);
    ~SceneRenderer();
    // Compiles the shaders; returns false with the compiler's message when they do not build.
    bool Initialize(std::string* error = nullptr);

    void Submit(const Mesh& mesh, const Material& material, const glm::mat4& world);
    int SubmittedCount() const { return static_cast<int>(items_.size()); }

    // Draws what was submitted through the camera into `target` (the whole framebuffer's pixels; the
    // camera's viewport is a part of it) and empties the list.
    void Render(const CameraView& camera, const DirectionalLight& light, const PixelRect& target);
    void DiscardSubmitted() { items_.clear(); }

    void SetShadowMapSize(int size);
    // With caching off the shadow map is drawn every frame (the cost of a board in motion).
    void SetShadowCaching(bool enabled) { shadowCaching_ = enabled; }
    // Forces the next frame to draw the shadow map again.
    void InvalidateShadows() { shadowCasters_.clear(); }
    // Shadow passes drawn since this renderer was made.
    long ShadowPassCount() const { return shadowPasses_; }

    // Drawing into a picture kept from the frame before (a window whose pixels stay between frames):
    // FindChanges compares what was submitted with the view last drawn this way and adds the pixels
    // that differ to `area` (in the pixels of `target`); DrawPart then draws the view inside `part`
    // only, with the parts of the shadow map that changed, and empties the list. Without a change
    // nothing needs drawing: DiscardSubmitted keeps the view as it is.
    void FindChanges(const CameraView& camera, const DirectionalLight& light, const PixelRect& target,
                     RedrawArea& area);
    void DrawPart(const CameraView& camera, const DirectionalLight& light, const PixelRect& target,
                  const PixelRect& part);
    // Forgets the view FindChanges compares with, so the next frame is drawn whole.
    void ForgetKeptPart() { changes_.Forget(); }

    // Off by default: a view copied back brings its colour but not its depth, so it suits one camera
    // drawing the whole scene with only depth-blind drawing (the interface) after it.
    void SetViewCaching(bool enabled);
    bool ViewCaching() const { return viewCaching_; }
    // Forces the next frame to draw the view again.
    void InvalidateView() { viewFingerprint_.clear(); }
    // Views drawn, and views copied from the previous frame, since this renderer was made.
    long ViewDrawCount() const { return viewDraws_; }
    long ViewCopyCount() const { return viewCopies_; }

  private:
    struct Item {
        const Mesh* mesh;
        unsigned texture;
        unsigned long textureSerial;
        bool transparent;
        bool castShadows;
        float depth;
        MeshInstance instance;
    };
    // What the shadow map was drawn from: one record per caster, plus the light's transform.
    struct ShadowCaster {
        unsigned long mesh;
        glm::mat4 world;
        bool operator==(const ShadowCaster&) const = default;
    };
    struct Group {
        const Mesh* mesh;
        unsigned texture;
        size_t first;
        size_t count;
        float extent;  // the largest item's size in the world
    };

    glm::mat4 FitLight(const DirectionalLight& light) const;
    void RenderShadows(const glm::mat4& lightViewProjection);
    void DrawShadowMap(const glm::mat4& lightViewProjection, const PixelRect* part);
    bool ShadowsChanged(const glm::mat4& lightViewProjection);
    void Fingerprint(const CameraView& camera, const DirectionalLight& light, const PixelRect& viewport,
                     std::vector<uint32_t>& out) const;
    bool CopyCachedView(const CameraView& camera, const DirectionalLight& light, const PixelRect& viewport);
    void StoreView(const PixelRect& viewport);
    void DrawView(const CameraView& camera, const DirectionalLight& light, const PixelRect& viewport,
                  const PixelRect* part = nullptr);
    void DrawLit(const CameraView& camera, const DirectionalLight& light, const PixelRect& viewport,
                 const glm::mat4& lightViewProjection, bool shadows);
    void RecordItems();
    bool FitHoldsItems(const glm::mat4& lightViewProjection) const;
    glm::mat4 ChooseFit(const DirectionalLight& light, ViewChanges::Kind& kind);
    void AddShadowChanges(const glm::mat4& lightViewProjection, const glm::vec3& lightDirection,
                          const glm::mat4& viewProjection, RedrawArea& view);
    void BuildGroups(const glm::vec3& cameraPosition, const glm::vec3& cameraForward);
    void DrawGroups(ShaderProgram& program, bool opaque);
    void DrawGroup(const Group& group, ShaderProgram& program);

    GlDevice& device_;
    std::unique_ptr<ShaderProgram> lit_;
    std::unique_ptr<ShaderProgram> litWithoutShadows_;
    std::unique_ptr<ShaderProgram> depth_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<Texture> white_;
    int shadowMapSize_ = 512;
    std::vector<Item> items_;
    std::vector<Group> opaqueGroups_;
    std::vector<Group> transparentGroups_;
    std::vector<MeshInstance> scratch_;
    bool shadowCaching_ = true;
    long shadowPasses_ = 0;
    glm::mat4 shadowLight_{0.0f};
    std::vector<ShadowCaster> shadowCasters_;
    std::vector<ShadowCaster> casterScratch_;
    bool viewCaching_ = false;
    bool storeView_ = false;
    std::unique_ptr<ViewCache> viewCache_;
    std::vector<uint32_t> viewFingerprint_;
    std::vector<uint32_t> fingerprintScratch_;
    long viewDraws_ = 0;
    long viewCopies_ = 0;
    // Drawing into a kept picture: the items as submitted, the frame they are compared with, what
    // changed, the light's fit the kept shadow map was drawn with and the part of it to draw again.
    std::vector<ViewChanges::Item> records_;
    ViewChanges changes_;
    std::vector<size_t> changed_;
    ViewChanges::Settings settings_;
    ViewChanges::Kind changeKind_ = ViewChanges::Kind::All;
    glm::mat4 keptFit_{0.0f};
    glm::mat4 partFit_{1.0f};
    bool shadowWhole_ = true;
    PixelRect shadowPart_;
};

}  // namespace eng
