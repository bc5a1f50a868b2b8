/*
 * Keeps a colour-only copy of a framebuffer area in a renderbuffer of fixed size. The constructor
 * builds the offscreen framebuffer and records whether it is complete, Store blits an area into it
 * and Restore blits it back. The OpenGL context has to be current for all of this, destruction
 * included.
 */
#include "engine/render/ViewCache.h"

#include <epoxy/gl.h>

#include "engine/render/FramebufferCopyScope.h"

namespace eng {

ViewCache::ViewCache(int width, int height) : width_(width), height_(height) {
    FramebufferCopyScope scope;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

ViewCache::~ViewCache() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
}

bool ViewCache::Store(unsigned framebuffer, const PixelRect& area) {
    // Equal sizes keep the copy pixel for pixel; with another size the blit would scale.
    if (!complete_ || area.width != width_ || area.height != height_) return false;
    FramebufferCopyScope scope;
    // Errors left by earlier calls are drained first, so the check after the blit answers for this
    // copy alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, 0, 0, width_, height_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

void ViewCache::Restore(unsigned framebuffer, const PixelRect& area) {
    FramebufferCopyScope scope;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The whole stored image is written, so an area of another size than the cache gets it
    // stretched.
    glBlitFramebuffer(0, 0, width_, height_, area.x, area.y, area.x + area.width, area.y + area.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace eng
