#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Rect.h"
#include "engine/render/RedrawArea.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace eng {

// Widths of the four borders of a 9-slice sprite, in the texture's pixels; they keep their size
// while the middle stretches.
struct NineSliceBorder {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

struct TextOptions {
    bool wrap = true;   // break lines at the rectangle's width
    bool bold = false;  // synthetic bold, for fonts without a bold file
};

// The interface pass: quads, 9-slice sprites, solid rectangles and text in canvas units of the
// reference canvas (720 x 1280 by default, origin top-left, y down), scaled to the viewport. Quads
// are batched, up to eight textures per draw call, in the order they are drawn. Small textures are
// drawn from a shared atlas, so a typical screen is one texture and one draw call.
class Renderer2D {
  public:
    explicit Renderer2D(GlDevice& device);
    ~Renderer2D();
    bool Initialize(std::string* error = nullptr);

    // Starts a frame of interface drawing into `viewport` (framebuffer pixels).
    void Begin(const PixelRect& viewport, const glm::vec2& canvasSize = {720.0f, 1280.0f});
    // Draws what is still batched.
    void End();

    void DrawRect(const Rect& rect, const Color& color);
    // `uv` is the part of the texture, in fractions from its top-left. A negative width or height
    // mirrors the picture.
    void DrawSprite(const Texture& texture, const Rect& rect, const Color& color = Color::White(),
                    const Rect& uv = Rect{0, 0, 1, 1});
    // Four corners in canvas units (top-left, top-right, bottom-right, bottom-left), for rotated quads.
    void DrawQuad(const Texture& texture, const glm::vec2 corners[4], const Color& color,
                  const Rect& uv = Rect{0, 0, 1, 1});
    // `borderScale` converts texture pixels of the borders into canvas units.
    void DrawNineSlice(const Texture& texture, const Rect& rect, const NineSliceBorder& border,
                       const Color& color = Color::White(), const Rect& uv = Rect{0, 0, 1, 1},
                       float borderScale = 1.0f);
    // Text of `size` canvas units (the font's pixel height on the reference canvas), placed in
    // `rect` by `alignment`.
    void DrawText(Font& font, std::string_view utf8, const Rect& rect, float size, const Color& color,
                  TextAlignment alignment = TextAlignment::UpperLeft, const TextOptions& options = {});
    // The size in canvas units the text takes at `size`, wrapped at `wrapWidth` (0: no wrapping).
    glm::vec2 MeasureText(Font& font, std::string_view utf8, float size, float wrapWidth = 0.0f,
                          bool bold = false);

    // Clip rectangles nest: each one drawn inside the previous.
    void PushClip(const Rect& rect);
    void PopClip();

    // While recording, the batches of a frame are kept instead of drawn, so the frame can be compared
    // with the one before and drawn again inside a part of the screen only.
    void StartRecording();
    void StopRecording();
    // Adds the framebuffer pixels where the recorded frame differs from the last one replayed.
    void FindChanges(RedrawArea& area) const;
    // Draws the recorded batches inside `part` (framebuffer pixels) and keeps them for the next
    // comparison; KeepRecorded keeps them without drawing (the picture is as it was).
    void Replay(const PixelRect& part);
    void KeepRecorded();
    // Forgets the last replayed frame, so the next comparison finds everything changed.
    void ForgetReplayed() { replayed_.clear(), replayedKnown_ = false; }

    // Framebuffer pixels per canvas unit.
    float Scale() const { return scale_; }
    const glm::vec2& CanvasSize() const { return canvasSize_; }
    TextCache& Texts() { return texts_; }
    // With the atlas off every quad samples its own texture (the picture is the same).
    void SetAtlasEnabled(bool enabled) { atlasEnabled_ = enabled; }
    // Null until Initialize.
    SpriteAtlas* Atlas() { return atlas_.get(); }

  private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        float texture;
    };

    // One draw call's worth of quads, as recorded.
    struct Batch {
        PixelRect viewport;
        PixelRect clip;
        std::vector<unsigned> slots;
        std::vector<unsigned long> stamps;  // what each slot's texture held
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };

    void AddQuad(const Texture& texture, const glm::vec2 corners[4], const Rect& uv, const Color& color);
    ShaderProgram& ProgramFor(size_t textures);
    int TextureSlot(unsigned texture, unsigned long stamp);
    void Flush();
    PixelRect ClipArea() const;
    void ApplyClip();
    void DrawBatch(const PixelRect& viewport, const PixelRect& clip, const std::vector<unsigned>& slots,
                   const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
    static bool SameBatchShape(const Batch& a, const Batch& b);
    static void AddQuadPixels(const Batch& batch, size_t firstVertex, RedrawArea& area);
    int PixelSize(float size) const;

    GlDevice& device_;
    std::vector<std::unique_ptr<ShaderProgram>> programs_;  // one per Shaders::SpriteVariants
    std::unique_ptr<SpriteAtlas> atlas_;
    bool atlasEnabled_ = true;
    std::unique_ptr<Texture> white_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    size_t vertexCapacity_ = 0;
    size_t indexCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<unsigned> slots_;
    std::vector<unsigned long> slotStamps_;
    bool recording_ = false;
    bool begunWhileRecording_ = false;
    std::vector<Batch> recorded_;
    std::vector<Batch> replayed_;
    bool replayedKnown_ = false;
    std::vector<Rect> clips_;
    PixelRect viewport_;
    glm::vec2 canvasSize_{720.0f, 1280.0f};
    glm::vec2 offset_{0.0f};
    float scale_ = 1.0f;
    TextCache texts_;
};

}  // namespace eng
