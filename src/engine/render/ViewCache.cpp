#include "engine/render/ViewCache.h"

#include <epoxy/gl.h>

namespace eng {

namespace {

// Blits ignore the viewport but honour the scissor test; this turns it off for one copy and keeps
// the framebuffer bindings of the caller.
class CopyScope {
  public:
    CopyScope() {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        if (scissor_) glDisable(GL_SCISSOR_TEST);
    }
    ~CopyScope() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
        if (scissor_) glEnable(GL_SCISSOR_TEST);
    }

  private:
    GLint read_ = 0;
    GLint draw_ = 0;
    GLboolean scissor_ = GL_FALSE;
};

}  // namespace

ViewCache::ViewCache(int width, int height) : width_(width), height_(height) {
    CopyScope scope;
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
    if (!complete_ || area.width != width_ || area.height != height_) return false;
    CopyScope scope;
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, 0, 0, width_, height_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

void ViewCache::Restore(unsigned framebuffer, const PixelRect& area) {
    CopyScope scope;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, area.x, area.y, area.x + area.width, area.y + area.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace eng
