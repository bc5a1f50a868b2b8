/*
 * Draws one camera's view of the submitted meshes, lit by a directional light with a shadow map.
 * Items gathered by Submit go one of two ways: Render draws the whole view or copies it from a
 * cache, while FindChanges works out which pixels differ and DrawPart then draws inside a given
 * part. Both ways meet in DrawView, which sorts and groups the items, brings the shadow map up to
 * date, clears and draws the lit groups. FindChanges leaves its findings in members that DrawPart
 * uses, so the two belong together, with the same camera, light, target and items.
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/render/AspectFit.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowReach.h"

namespace eng {

SceneRenderer::SceneRenderer(GlDevice& device) : device_(device) {}

SceneRenderer::~SceneRenderer() = default;

// Has to succeed before drawing: Render and DrawPart do nothing without the lit programs, and
// Submit takes white_ for materials that have no texture.
bool SceneRenderer::Initialize(std::string* error) {
    lit_ = ShaderProgram::Create(device_.Profile(), Shaders::Lit(), error);
    if (!lit_) return false;
    litWithoutShadows_ = ShaderProgram::Create(device_.Profile(), Shaders::LitWithoutShadows(), error);
    if (!litWithoutShadows_) return false;
    depth_ = ShaderProgram::Create(device_.Profile(), Shaders::ShadowDepth(), error);
    if (!depth_) return false;
    white_ = Texture::Solid(0xffffffffu);
    return true;
}

void SceneRenderer::SetShadowMapSize(int size) {
    // Setting the same size again keeps the map and its contents.
    if (size == shadowMapSize_) return;
    shadowMapSize_ = size;
    shadowMap_.reset();
    // The new map starts without contents, so the remembered casters must not let ShadowsChanged
    // skip drawing it.
    InvalidateShadows();
}

void SceneRenderer::Submit(const Mesh& mesh, const Material& material, const glm::mat4& world) {
    Item item;
    // Kept as a pointer: the mesh must stay alive until Render or DrawPart has emptied the list.
    item.mesh = &mesh;
    // White leaves the material's colour as it is, so the shader needs no case for a missing
    // texture.
    item.texture = material.mainTexture ? material.mainTexture->Id() : white_->Id();
    item.textureSerial = material.mainTexture ? material.mainTexture->Serial() : white_->Serial();
    // An alpha of 0.9995 still counts as opaque, which spares nearly solid items the sorting and
    // blending.
    item.transparent = material.color.a < 0.999f;
    item.castShadows = material.castShadows && !item.transparent;
    // BuildGroups fills this in, since the camera is not known yet.
    item.depth = 0.0f;
    item.instance = MeshInstance{world, material.color.ToVec4(), material.mainRect, material.sideRect};
    items_.push_back(item);
}

namespace {

// Adds the bytes of a value (a whole number of 32-bit words) to a fingerprint.
template <typename T>
void Append(std::vector<uint32_t>& out, const T& value) {
    // Copying whole words lets fingerprints be compared as plain integers; a mat4 adds 16 of them.
    // Floats compare by their bits, so 0 and -0 count as different.
    static_assert(sizeof(T) % sizeof(uint32_t) == 0 && std::is_trivially_copyable_v<T>);
    const size_t at = out.size();
    out.resize(at + sizeof(T) / sizeof(uint32_t));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// An axis-aligned box grown around points.
struct Bounds {
    // Starts inside out, so the first point added becomes both ends. Empty tests for that state.
    glm::vec3 low{1e30f};
    glm::vec3 high{-1e30f};
    bool Empty() const { return low.x > high.x; }
    void Add(const glm::vec3& point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // Bits 0, 1 and 2 of the index choose the high end in x, y and z: 5 gives high x, low y, high
    // z.
    glm::vec3 Corner(int index) const {
        return {(index & 1) ? high.x : low.x, (index & 2) ? high.y : low.y, (index & 4) ? high.z : low.z};
    }
};

}  // namespace

// Callers make sure there is at least one item, and the light's direction must not be zero, as it
// is normalized.
glm::mat4 SceneRenderer::FitLight(const DirectionalLight& light) const {
    // The map covers what casts shadows, from the light's side; its depth range reaches every
    // receiver. Past the casters' outline nothing can be in shadow, and the lit pass skips the map.
    Bounds casters, everything;
    for (const Item& item : items_) {
        const Bounds local{item.mesh->BoundsMin(), item.mesh->BoundsMax()};
        // A rotation can make any corner the outermost one, so all eight are transformed.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 world = glm::vec3(item.instance.world * glm::vec4(local.Corner(corner), 1.0f));
            everything.Add(world);
            if (item.castShadows) casters.Add(world);
        }
    }
    // With no casters their box is still inside out and would give a useless projection, so the
    // map is fitted around everything.
    if (casters.Empty()) casters = everything;
    const glm::vec3 centre = (casters.low + casters.high) * 0.5f;
    // The minimum keeps the eye away from the centre and the margin above zero, even for a single
    // point.
    const float radius = std::max(glm::length(casters.high - casters.low) * 0.5f, 0.01f);
    const glm::vec3 direction = glm::normalize(light.direction);
    // lookAt fails when up runs along the view direction, so a nearly vertical light takes Z as
    // up.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Two radii back from the centre, the eye has the casters between one and three radii in front
    // of it.
    const glm::mat4 view = glm::lookAt(centre - direction * radius * 2.0f, centre, up);
    Bounds outline, depth;
    for (int corner = 0; corner < 8; ++corner) {
        outline.Add(glm::vec3(view * glm::vec4(casters.Corner(corner), 1.0f)));
        depth.Add(glm::vec3(view * glm::vec4(everything.Corner(corner), 1.0f)));
    }
    const float margin = radius * 0.02f;
    // The view looks down -Z, so near and far are the negated high and low ends: z from -3 to -1
    // gives near 1 and far 3, before the margin. Receivers behind the eye make near negative,
    // which an orthographic projection allows.
    const glm::mat4 projection = glm::ortho(
        outline.low.x - margin, outline.high.x + margin, outline.low.y - margin, outline.high.y + margin,
        -std::max(outline.high.z, depth.high.z) - margin, -std::min(outline.low.z, depth.low.z) + margin);
    return projection * view;
}

void SceneRenderer::BuildGroups(const glm::vec3& cameraPosition, const glm::vec3& cameraForward) {
    for (Item& item : items_) {
        // Depth is measured along the viewing direction, not as the distance to the eye.
        item.depth = glm::dot(glm::vec3(item.instance.world[3]) - cameraPosition, cameraForward);
    }
    // Opaque items grouped by mesh and texture; transparent ones far to near, grouped while adjacent.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // The stable sort keeps items that compare equal in the order they were submitted, so
        // transparent ones at the same depth do not swap between frames.
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        // The order of the addresses has no meaning; it just brings equal meshes together for
        // instancing.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        // Near to far inside a group, so hidden fragments fail the depth test early.
        return a.depth < b.depth;
    });
    opaqueGroups_.clear();
    transparentGroups_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        auto& groups = item.transparent ? transparentGroups_ : opaqueGroups_;
        // Groups are ranges of items_, so an item joins only when it directly follows the group's
        // last one. Reordering items_ after this would break them.
        if (!groups.empty() && groups.back().mesh == item.mesh && groups.back().texture == item.texture &&
            groups.back().first + groups.back().count == i) {
            ++groups.back().count;
        } else {
            groups.push_back(Group{item.mesh, item.texture, i, 1, 0.0f});
        }
        Group& group = groups.back();
        // Takes the world length of the transformed box diagonal, and the largest item decides for
        // the group: a unit cube scaled by 2 gives about 3.46.
        const glm::vec3 extent =
            glm::mat3(item.instance.world) * (item.mesh->BoundsMax() - item.mesh->BoundsMin());
        group.extent = std::max(group.extent, glm::length(extent));
    }
    // Small things before large ones (a table or a backdrop last): what is drawn later behind them
    // fails the depth test instead of being shaded twice.
    std::stable_sort(opaqueGroups_.begin(), opaqueGroups_.end(),
                     [](const Group& a, const Group& b) { return a.extent < b.extent; });
}

void SceneRenderer::DrawGroup(const Group& group, ShaderProgram& program) {
    (void)program;
    scratch_.clear();
    for (size_t i = group.first; i < group.first + group.count; ++i) scratch_.push_back(items_[i].instance);
    // The instances go into the mesh itself, which is why const is cast away. The shadow and lit
    // passes upload different sets for the same mesh, so an upload must come right before its
    // draw.
    const_cast<Mesh*>(group.mesh)->UploadInstances(scratch_.data(), scratch_.size() * sizeof(MeshInstance));
    device_.DrawTrianglesInstanced(group.mesh->VertexArray(), group.mesh->IndexCount(),
                                   static_cast<int>(scratch_.size()));
}

// Compares the light's matrix and the casters' meshes and transforms with those of the last pass.
// Colours and textures are left out because depth does not depend on them. A difference is stored
// at once, so the caller has to draw the map when this returns true. The list follows the group
// order, so a camera move that reorders items costs a redraw.
bool SceneRenderer::ShadowsChanged(const glm::mat4& lightViewProjection) {
    casterScratch_.clear();
    for (const Group& group : opaqueGroups_) {
        for (size_t i = group.first; i < group.first + group.count; ++i) {
            if (items_[i].castShadows)
                casterScratch_.push_back({group.mesh->Serial(), items_[i].instance.world});
        }
    }
    const bool changed =
        !shadowCaching_ || lightViewProjection != shadowLight_ || casterScratch_ != shadowCasters_;
    if (changed) {
        shadowLight_ = lightViewProjection;
        std::swap(shadowCasters_, casterScratch_);
    }
    return changed;
}

void SceneRenderer::RenderShadows(const glm::mat4& lightViewProjection) {
    if (!shadowMap_) shadowMap_ = std::make_unique<ShadowMap>(shadowMapSize_);
    // Tested before ShadowsChanged, which would otherwise remember casters that were never drawn.
    // DrawLit makes the same test and then uses the program without shadows.
    if (!shadowMap_->IsComplete()) return;
    if (!ShadowsChanged(lightViewProjection)) return;
    DrawShadowMap(lightViewProjection, nullptr);
}

void SceneRenderer::DrawShadowMap(const glm::mat4& lightViewProjection, const PixelRect* part) {
    ++shadowPasses_;
    // Bound again at the end, since the view may be going into a framebuffer other than the
    // window's.
    const unsigned previous = device_.BoundFramebuffer();
    device_.BindFramebuffer(shadowMap_->Framebuffer());
    device_.SetViewport({0, 0, shadowMap_->Size(), shadowMap_->Size()});
    // Inside the part the map is drawn as a whole pass would draw it; outside it stays.
    device_.SetScissor(part);
    device_.SetBlend(BlendMode::Opaque);
    // Depth writes have to be on before glClear, which respects the depth mask; the scissor set
    // above limits the clear as well.
    device_.SetDepthTest(true, true);
    device_.SetCullBack(false);
    glClear(GL_DEPTH_BUFFER_BIT);
    device_.UseProgram(depth_->Id());
    depth_->SetMat4("u_lightViewProjection", lightViewProjection);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, so that a lit surface does not shadow itself
    // through rounding.
    glPolygonOffset(1.5f, 3.0f);
    // The light's projection does not mirror as the camera's does, so front faces keep their usual
    // winding here.
    glFrontFace(GL_CCW);
    for (const Group& group : opaqueGroups_) {
        // Groups are uniform in mesh and texture, not in casting; skip items that do not cast.
        scratch_.clear();
        bool mirrored = false;
        for (size_t i = group.first; i < group.first + group.count; ++i) {
            if (!items_[i].castShadows) continue;
            scratch_.push_back(items_[i].instance);
            // A group is one draw call with one culling setting, so a single mirrored instance
            // turns culling off for all of it.
            mirrored = mirrored || glm::determinant(glm::mat3(items_[i].instance.world)) < 0.0f;
        }
        if (scratch_.empty()) continue;
        // The nearest surface of a closed mesh faces the light: the faces turned away can be
        // skipped, which halves the pass (unless a mirroring transform turns the winding round).
        device_.SetCullBack(group.mesh->IsClosed() && !mirrored);
        const_cast<Mesh*>(group.mesh)
            ->UploadInstances(scratch_.data(), scratch_.size() * sizeof(MeshInstance));
        device_.DrawTrianglesInstanced(group.mesh->VertexArray(), group.mesh->IndexCount(),
                                       static_cast<int>(scratch_.size()));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    device_.SetCullBack(false);
    device_.SetScissor(nullptr);
    device_.BindFramebuffer(previous);
}

void SceneRenderer::DrawGroups(ShaderProgram& program, bool opaque) {
    for (const Group& group : opaque ? opaqueGroups_ : transparentGroups_) {
        // Unit 0 is the one u_mainTexture reads.
        device_.BindTexture(0, group.texture);
        DrawGroup(group, program);
    }
}

// Turning it off also frees the copy and forgets its fingerprint, so turning it on again starts
// with a drawn view.
void SceneRenderer::SetViewCaching(bool enabled) {
    viewCaching_ = enabled;
    if (!enabled) {
        viewCache_.reset();
        InvalidateView();
    }
}

// Lists the inputs that decide the picture, so equal fingerprints stand for equal pictures. A new
// setting that affects drawing has to be added here, or a stale copy would be shown. Items are
// taken in the order of submission, before BuildGroups sorts them.
void SceneRenderer::Fingerprint(const CameraView& camera, const DirectionalLight& light,
                                const PixelRect& viewport, std::vector<uint32_t>& out) const {
    out.clear();
    for (const Item& item : items_) {
        Append(out, item.mesh->Serial());
        Append(out, item.textureSerial);
        // An opaque caster gives 2, an opaque item that does not cast 0, a transparent one 1.
        Append(out, uint32_t(item.transparent) | uint32_t(item.castShadows) << 1);
        Append(out, item.instance);
    }
    Append(out, camera.world);
    Append(out, glm::vec3(camera.fieldOfView, camera.nearClip, camera.farClip));
    Append(out, camera.background);
    Append(out, viewport);
    Append(out, light.direction);
    Append(out, light.color);
    Append(out, light.skyAmbient);
    Append(out, light.groundAmbient);
    Append(out, glm::vec2(light.intensity, light.shadowStrength));
    Append(out, uint32_t(light.shadows));
    Append(out, shadowMapSize_);
}

// Restores the kept view when its size and fingerprint match. On a miss, storeView_ and the
// fingerprint in fingerprintScratch_ are left for StoreView, which must follow the drawing of the
// same view.
bool SceneRenderer::CopyCachedView(const CameraView& camera, const DirectionalLight& light,
                                   const PixelRect& viewport) {
    // A view drawn without clearing shows what was there before it, which is not part of the copy.
    storeView_ = viewCaching_ && camera.clearColor && viewport.width > 0 && viewport.height > 0;
    if (!storeView_) return false;
    Fingerprint(camera, light, viewport, fingerprintScratch_);
    if (!viewCache_ || viewCache_->Width() != viewport.width || viewCache_->Height() != viewport.height ||
        fingerprintScratch_ != viewFingerprint_) {
        return false;
    }
    viewCache_->Restore(device_.BoundFramebuffer(), viewport);
    ++viewCopies_;
    return true;
}

void SceneRenderer::StoreView(const PixelRect& viewport) {
    if (!storeView_) {
        // A view that is not stored makes the older copy useless, so it must not match later.
        InvalidateView();
        return;
    }
    if (!viewCache_ || viewCache_->Width() != viewport.width || viewCache_->Height() != viewport.height)
        viewCache_ = std::make_unique<ViewCache>(viewport.width, viewport.height);
    if (!viewCache_->Store(device_.BoundFramebuffer(), viewport)) {
        Log::Warning("The 3D view cannot be kept between frames here; every frame draws it");
        // Storing failed, so caching goes off for good rather than being tried again each frame.
        SetViewCaching(false);
        return;
    }
    // Becomes the copy's fingerprint only once the pixels are stored, so the two always match.
    std::swap(viewFingerprint_, fingerprintScratch_);
}

void SceneRenderer::Render(const CameraView& camera, const DirectionalLight& light, const PixelRect& target) {
    if (!lit_ || !litWithoutShadows_) return;
    PixelRect viewport = ToPixels(camera.viewport, target.width, target.height);
    // ToPixels works from the target's size alone, so its result is moved to where the target
    // lies.
    viewport.x += target.x;
    viewport.y += target.y;
    if (!CopyCachedView(camera, light, viewport)) {
        DrawView(camera, light, viewport);
        StoreView(viewport);
    }
    // The next camera submits its own items, and the mesh pointers are not held past the view.
    items_.clear();
}

// Copies what the next comparison needs, bounds included, so it does not depend on this frame's
// meshes still being alive. The order is that of submission, which makes an index comparable
// between frames.
void SceneRenderer::RecordItems() {
    records_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        ViewChanges::Item& record = records_[i];
        record.mesh = item.mesh->Serial();
        record.texture = item.textureSerial;
        const bool mirrored = glm::determinant(glm::mat3(item.instance.world)) < 0.0f;
        // Bit 0 is transparent, bit 1 casts, bit 2 mirrored: a mirrored opaque caster gives 6.
        record.flags = uint32_t(item.transparent) | uint32_t(item.castShadows) << 1 | uint32_t(mirrored) << 2;
        record.instance = item.instance;
        record.low = item.mesh->BoundsMin();
        record.high = item.mesh->BoundsMax();
    }
}

bool SceneRenderer::FitHoldsItems(const glm::mat4& lightViewProjection) const {
    // Every caster inside the map's square and every surface inside its depth range.
    for (const Item& item : items_) {
        const glm::mat4 toLight = lightViewProjection * item.instance.world;
        const Bounds local{item.mesh->BoundsMin(), item.mesh->BoundsMax()};
        for (int corner = 0; corner < 8; ++corner) {
            // The projection is orthographic, so w stays 1 and no division is needed before
            // testing against -1 to 1.
            const glm::vec3 p = glm::vec3(toLight * glm::vec4(local.Corner(corner), 1.0f));
            if (std::abs(p.z) > 1.0f) return false;
            if (item.castShadows && (std::abs(p.x) > 1.0f || std::abs(p.y) > 1.0f)) return false;
        }
    }
    return true;
}

// Picks the light matrix for a partial redraw, and may raise kind to All when the matrix has to
// change.
glm::mat4 SceneRenderer::ChooseFit(const DirectionalLight& light, ViewChanges::Kind& kind) {
    // There is no map to fit, and FitLight needs at least one item.
    if (!light.shadows || items_.empty()) return glm::mat4(1.0f);
    const glm::mat4 tight = FitLight(light);
    if (kind == ViewChanges::Kind::All || tight == keptFit_) return tight;
    // While things move, the map keeps the fit it has as long as everything stays inside it, so
    // the shadows of what stands still stay where they are; once all is still the map fits tightly
    // again, as a frame drawn whole would.
    if (kind == ViewChanges::Kind::Some && FitHoldsItems(keptFit_)) return keptFit_;
    // Either something left the kept fit, or nothing moves any more and the kept fit is not the
    // tight one. A new fit shifts the texels under all shadows, so the map and the whole view are
    // drawn again.
    kind = ViewChanges::Kind::All;
    return tight;
}

// Finds two areas for the casters that moved: the texels of the map to draw again, kept in
// shadowPart_, and the pixels of the view where their shadows may fall.
void SceneRenderer::AddShadowChanges(const glm::mat4& lightViewProjection, const glm::vec3& lightDirection,
                                     const glm::mat4& viewProjection, RedrawArea& view) {
    // The texels of the map the changed casters covered before and cover now.
    RedrawArea texels(shadowMapSize_, shadowMapSize_, 1);
    // Holds all surfaces where they are now, which bounds how far a shadow has to be followed.
    Bounds everything;
    for (const Item& item : items_) {
        const Bounds local{item.mesh->BoundsMin(), item.mesh->BoundsMax()};
        for (int corner = 0; corner < 8; ++corner)
            everything.Add(glm::vec3(item.instance.world * glm::vec4(local.Corner(corner), 1.0f)));
    }
    // A surface's filtered lookup (four taps a texel apart, each bilinear) reaches two texels from
    // its place, one more for rounding: the casters' reach is widened by that much of the world.
    const float texelsPerUnit = std::max(glm::length(glm::vec3(glm::row(lightViewProjection, 0))), 1e-6f) *
                                0.5f * static_cast<float>(shadowMapSize_);
    // The length of the matrix's first row is clip units per world unit, and the map spans two
    // clip units. A length of 0.2 and a map of 2048 give 0.2 * 0.5 * 2048 = 204.8 texels per unit,
    // so three texels are about 0.015 units.
    const float widening = 3.0f / texelsPerUnit;
    const glm::vec3 direction = glm::normalize(lightDirection);
    for (size_t index : changed_) {
        const ViewChanges::Item& before = changes_.Kept(index);
        const ViewChanges::Item& now = records_[index];
        // Items that do not cast, or whose transform is the same as before, add nothing here;
        // FindChanges has already added their own boxes.
        if (!(now.flags & 2u) || before.instance.world == now.instance.world) continue;
        // The shadow has to disappear from the old place as well as appear in the new one.
        for (const glm::mat4* world : {&before.instance.world, &now.instance.world}) {
            texels.AddBox(lightViewProjection, *world, now.low, now.high);
            const Bounds local{now.low, now.high};
            Bounds box;
            for (int corner = 0; corner < 8; ++corner)
                box.Add(glm::vec3(*world * glm::vec4(local.Corner(corner), 1.0f)));
            const auto reach = ShadowReach::Corners(box.low - widening, box.high + widening, direction,
                                                    everything.low, everything.high);
            view.AddPoints(viewProjection, reach);
        }
    }
    // Stays empty when no caster moved, and DrawView then leaves the map alone.
    if (!texels.Empty()) shadowPart_ = texels.Rect();
}

// Adds the framebuffer pixels where this view differs from the one last kept, and leaves the fit,
// the shadow part and the records for DrawPart. It draws nothing itself.
void SceneRenderer::FindChanges(const CameraView& camera, const DirectionalLight& light,
                                const PixelRect& target, RedrawArea& area) {
    PixelRect viewport = ToPixels(camera.viewport, target.width, target.height);
    viewport.x += target.x;
    viewport.y += target.y;
    RecordItems();
    settings_ = ViewChanges::SettingsOf(camera, light, viewport, shadowMapSize_);
    changeKind_ = changes_.Compare(settings_, records_, changed_);
    // May turn the kind into All, so shadowWhole_ and the tests below must come after it.
    partFit_ = ChooseFit(light, changeKind_);
    shadowWhole_ = changeKind_ == ViewChanges::Kind::All;
    shadowPart_ = {};
    if (changeKind_ == ViewChanges::Kind::None) return;
    // A viewport without size also ends here, before its height is used as a divisor.
    if (changeKind_ == ViewChanges::Kind::All || viewport.width <= 0 || viewport.height <= 0) {
        area.Add(viewport);
        return;
    }
    const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    // Works in pixels of the viewport, from its own corner; the result is moved to framebuffer
    // pixels at the end.
    RedrawArea view(viewport.width, viewport.height, 2);
    for (size_t index : changed_) {
        const ViewChanges::Item& before = changes_.Kept(index);
        const ViewChanges::Item& now = records_[index];
        // The old box is drawn again to uncover what was behind the item, the new one to show it.
        view.AddBox(viewProjection, before.instance.world, before.low, before.high);
        view.AddBox(viewProjection, now.instance.world, now.low, now.high);
    }
    // With the kind still Some, partFit_ equals the fit the map was last drawn with, so old and
    // new places can be projected by the same matrix.
    if (light.shadows) AddShadowChanges(partFit_, light.direction, viewProjection, view);
    const PixelRect local = view.Rect();
    area.Add({viewport.x + local.x, viewport.y + local.y, local.width, local.height});
}

void SceneRenderer::DrawPart(const CameraView& camera, const DirectionalLight& light, const PixelRect& target,
                             const PixelRect& part) {
    if (!lit_ || !litWithoutShadows_) return;
    PixelRect viewport = ToPixels(camera.viewport, target.width, target.height);
    viewport.x += target.x;
    viewport.y += target.y;
    // Views drawn for a change of their own, not for the interface over them.
    if (changeKind_ == ViewChanges::Kind::None) --viewDraws_;
    DrawView(camera, light, viewport, &part);
    // From here on the picture and the map match these records, so they become the base of the
    // next comparison. The findings are then reset, so that they do not act on another view.
    keptFit_ = partFit_;
    changes_.Keep(settings_, records_);
    changeKind_ = ViewChanges::Kind::None;
    shadowWhole_ = false;
    shadowPart_ = {};
    items_.clear();
}

// With part null the view is drawn whole, with a tight light fit and the shadow caching of
// RenderShadows. With a part, the fit and the shadow area come from FindChanges.
void SceneRenderer::DrawView(const CameraView& camera, const DirectionalLight& light,
                             const PixelRect& viewport, const PixelRect* part) {
    ++viewDraws_;
    BuildGroups(camera.Position(), glm::normalize(glm::vec3(camera.world[2])));

    const bool shadows = light.shadows && !items_.empty();
    glm::mat4 lightViewProjection(1.0f);
    if (part) {
        lightViewProjection = partFit_;
        if (shadows) {
            if (!shadowMap_) shadowMap_ = std::make_unique<ShadowMap>(shadowMapSize_);
            if (shadowMap_->IsComplete() && (shadowWhole_ || shadowPart_.width > 0)) {
                // The whole map is drawn after a change of fit; otherwise just the texels the
                // moved casters touch.
                DrawShadowMap(lightViewProjection, shadowWhole_ ? nullptr : &shadowPart_);
                // The whole-pass caching compares casters it did not see drawn: it starts again.
                InvalidateShadows();
            }
        }
    } else if (shadows) {
        lightViewProjection = FitLight(light);
        RenderShadows(lightViewProjection);
    }

    // The part of the viewport drawn: all of it, or where it meets `part`.
    PixelRect area = viewport;
    if (part) {
        const int x0 = std::max(viewport.x, part->x), y0 = std::max(viewport.y, part->y);
        const int x1 = std::min(viewport.x + viewport.width, part->x + part->width);
        const int y1 = std::min(viewport.y + viewport.height, part->y + part->height);
        // A viewport from 0 to 720 and a part from 700 to 800 leave 20 columns; areas that do not
        // meet give 0 instead of a negative size.
        area = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        // Returns after the shadow step, so the map is up to date even when no pixel of the view
        // is drawn.
        if (area.width == 0 || area.height == 0) return;
    }
    device_.SetViewport(viewport);
    if (camera.clearColor) {
        // glClear ignores the viewport but obeys the scissor. Without it, clearing one camera's
        // view would wipe the rest of the framebuffer.
        device_.SetScissor(&area);
        // The depth clear has no effect while depth writes are off. This goes past device_, so its
        // remembered state is dropped after the clear and the viewport set again.
        glDepthMask(GL_TRUE);
        const Color& c = camera.background;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        device_.InvalidateState();
        device_.SetViewport(viewport);
    }
    device_.SetScissor(part ? &area : nullptr);
    if (viewport.width > 0 && viewport.height > 0 && !items_.empty())
        DrawLit(camera, light, viewport, lightViewProjection, shadows);
    device_.SetScissor(nullptr);
}

void SceneRenderer::DrawLit(const CameraView& camera, const DirectionalLight& light,
                            const PixelRect& viewport, const glm::mat4& lightViewProjection, bool shadows) {
    // Made even when shadows are off, because its depth texture is bound below in any case.
    if (!shadowMap_) shadowMap_ = std::make_unique<ShadowMap>(shadowMapSize_);
    const bool useShadow = shadows && shadowMap_->IsComplete();
    ShaderProgram& lit = useShadow ? *lit_ : *litWithoutShadows_;
    // Taken from the whole viewport, not from the part drawn, so a partial redraw lines up with
    // the pixels around it.
    const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    device_.UseProgram(lit.Id());
    lit.SetMat4("u_viewProjection", camera.Projection(aspect) * camera.View());
    lit.SetMat4("u_lightViewProjection", lightViewProjection);
    lit.SetInt("u_mainTexture", 0);
    lit.SetInt("u_shadowMap", 1);
    const glm::vec3 lightColor = glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
    // The light's direction points away from the light, while the shader gets the direction
    // towards it.
    lit.SetVec3("u_toLight", -glm::normalize(light.direction));
    lit.SetVec3("u_lightColor", lightColor);
    lit.SetVec3("u_skyColor", {light.skyAmbient.r, light.skyAmbient.g, light.skyAmbient.b});
    lit.SetVec3("u_groundColor", {light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b});
    lit.SetVec3("u_cameraPosition", camera.Position());
    lit.SetFloat("u_shadowStrength", light.shadowStrength);
    // The step from one texel to the next in texture coordinates: 1/2048 for a map of 2048.
    lit.SetVec2("u_shadowTexel", glm::vec2(1.0f / static_cast<float>(shadowMapSize_)));
    // The shadow sampler always gets a depth texture, also when shadows are off.
    device_.BindTexture(1, shadowMap_->DepthTexture());

    // Our camera mirrors Z, which turns outward faces clockwise on screen.
    glFrontFace(GL_CW);
    device_.SetCullBack(true);
    device_.SetDepthTest(true, true);
    device_.SetBlend(BlendMode::Opaque);
    DrawGroups(lit, true);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not
    // block other transparent ones. They come after all opaque groups, far to near, as blending
    // needs.
    device_.SetDepthTest(true, false);
    device_.SetBlend(BlendMode::Alpha);
    DrawGroups(lit, false);
    device_.SetCullBack(false);
    // Back to the usual winding, so that later passes do not inherit the camera's mirrored one.
    glFrontFace(GL_CCW);
    // The shadow map must not stay bound for sampling when a later pass renders into it.
    device_.BindTexture(1, 0);
    device_.BindTexture(0, 0);
}

}  // namespace eng
