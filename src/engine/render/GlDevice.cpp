/*
 * Sets OpenGL state through a cache: the viewport, scissor, depth, blend, cull and framebuffer
 * setters compare a request with the last value sent and return early when it matches. The cache
 * holds only while such changes go through this class, so code that calls OpenGL directly has to
 * be followed by InvalidateState. Programs, textures and vertex arrays are not cached and are
 * bound on every call. The draw methods feed a counter that BeginFrame moves into the last frame's
 * total.
 */
#include "engine/render/GlDevice.h"

#include <epoxy/gl.h>

#include <cstring>

namespace eng {

// Needs a current OpenGL context, since InvalidateState already calls into it.
GlDevice::GlDevice(GlProfile profile) : profile_(profile) {
    InvalidateState();
}

void GlDevice::InvalidateState() {
    viewport_ = {-1, -1, -1, -1};
    scissorOn_ = false;
    glDisable(GL_SCISSOR_TEST);
    scissor_ = {-1, -1, -1, -1};
    depthState_ = -1;
    blend_ = -1;
    cull_ = -1;
    // Any unsigned value could be a framebuffer name, so there is no -1 for "unknown" here; the
    // real binding is queried instead.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    framebuffer_ = static_cast<unsigned>(bound);
}

void GlDevice::BeginFrame() {
    lastFrameDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
}

void GlDevice::SetViewport(const PixelRect& rect) {
    if (rect == viewport_) return;
    viewport_ = rect;
    glViewport(rect.x, rect.y, rect.width, rect.height);
}

void GlDevice::SetScissor(const PixelRect* rect) {
    if (!rect) {
        if (scissorOn_) glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
        return;
    }
    if (!scissorOn_) glEnable(GL_SCISSOR_TEST);
    scissorOn_ = true;
    // scissor_ outlives switching the test off, because OpenGL keeps the box too; turning clipping
    // on again with the same rectangle needs just the enable.
    if (*rect == scissor_) return;
    scissor_ = *rect;
    glScissor(rect->x, rect->y, rect->width < 0 ? 0 : rect->width, rect->height < 0 ? 0 : rect->height);
}

void GlDevice::SetDepthTest(bool enabled, bool write) {
    // Two bits: 1 for the test, 2 for writing, so test with write is 3 and test alone is 1. The
    // initial -1 matches none of them.
    int state = (enabled ? 1 : 0) | (write ? 2 : 0);
    if (state == depthState_) return;
    depthState_ = state;
    if (enabled) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void GlDevice::SetBlend(BlendMode mode) {
    if (static_cast<int>(mode) == blend_) return;
    blend_ = static_cast<int>(mode);
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over 1
            // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::PremultipliedAlpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void GlDevice::SetCullBack(bool enabled) {
    if ((enabled ? 1 : 0) == cull_) return;
    cull_ = enabled ? 1 : 0;
    if (enabled) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void GlDevice::Clear(float r, float g, float b, float a, bool depth) {
    // Clearing honours the scissor and the depth mask; the caller's clip must not leak in.
    SetScissor(nullptr);
    // Keeps the test as it was and turns writing on, which stays on afterwards: state 0 becomes 2.
    // An unknown -1 has its low bit set, so the test comes on.
    if (depth) SetDepthTest(depthState_ & 1, true);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void GlDevice::DrawTriangles(unsigned vertexArray, int indexCount) {
    if (indexCount <= 0) return;
    glBindVertexArray(vertexArray);
    // The null pointer is offset 0 in the index buffer recorded by the vertex array; indices must
    // be 32-bit.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

void GlDevice::DrawTrianglesInstanced(unsigned vertexArray, int indexCount, int instances) {
    if (indexCount <= 0 || instances <= 0) return;
    glBindVertexArray(vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
    ++drawCalls_;
}

void GlDevice::UseProgram(unsigned program) {
    glUseProgram(program);
}

void GlDevice::BindTexture(int unit, unsigned texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlDevice::BindFramebuffer(unsigned framebuffer) {
    if (framebuffer == framebuffer_) return;
    framebuffer_ = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Forces the next SetViewport through to OpenGL, even with the rectangle used for the previous
    // target.
    viewport_ = {-1, -1, -1, -1};
}

std::vector<uint8_t> GlDevice::ReadPixels(const PixelRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return {};
    const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * rect.height);
    // Rows must be packed without padding to match rowBytes; under an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL hands rows over from the bottom; images are stored from the top.
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < rect.height; ++row) {
        std::memcpy(topDown.data() + row * rowBytes, bottomUp.data() + (rect.height - 1 - row) * rowBytes,
                    rowBytes);
    }
    return topDown;
}

}  // namespace eng
