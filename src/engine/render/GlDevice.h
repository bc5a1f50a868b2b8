#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Window.h"

namespace eng {

// A rectangle in framebuffer pixels, origin at the bottom-left as OpenGL counts.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

enum class BlendMode { Opaque, Alpha, PremultipliedAlpha };

// The thin layer over OpenGL every pass draws through: it remembers the state it set, so redundant
// changes are skipped, and counts the draw calls of each frame.
class GlDevice {
  public:
    explicit GlDevice(GlProfile profile);

    GlProfile Profile() const { return profile_; }

    void BeginFrame();
    // Draw calls issued since BeginFrame.
    int DrawCalls() const { return drawCalls_; }
    int LastFrameDrawCalls() const { return lastFrameDrawCalls_; }

    void SetViewport(const PixelRect& rect);
    void SetScissor(const PixelRect* rect);
    void SetDepthTest(bool enabled, bool write);
    void SetBlend(BlendMode mode);
    void SetCullBack(bool enabled);
    void Clear(float r, float g, float b, float a, bool depth = true);

    void DrawTriangles(unsigned vertexArray, int indexCount);
    void DrawTrianglesInstanced(unsigned vertexArray, int indexCount, int instances);

    void UseProgram(unsigned program);
    void BindTexture(int unit, unsigned texture);
    // Binds the framebuffer (0 is the window's) for drawing.
    void BindFramebuffer(unsigned framebuffer);
    unsigned BoundFramebuffer() const { return framebuffer_; }

    // Reads the bound framebuffer as RGBA rows from the top down.
    std::vector<uint8_t> ReadPixels(const PixelRect& rect);

    // Forgets cached state, for code that touched OpenGL directly.
    void InvalidateState();

  private:
    GlProfile profile_;
    int drawCalls_ = 0;
    int lastFrameDrawCalls_ = 0;
    PixelRect viewport_{-1, -1, -1, -1};
    bool scissorOn_ = false;
    PixelRect scissor_{-1, -1, -1, -1};
    int depthState_ = -1;
    int blend_ = -1;
    int cull_ = -1;
    unsigned framebuffer_ = 0;
};

}  // namespace eng
