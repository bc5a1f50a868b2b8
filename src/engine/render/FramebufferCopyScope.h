#pragma once

#include <epoxy/gl.h>

namespace eng {

// For the length of a framebuffer copy: remembers the caller's framebuffer bindings and turns the
// scissor test off (blits honour it), and puts both back when it goes.
class FramebufferCopyScope {
  public:
    FramebufferCopyScope() {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        if (scissor_) glDisable(GL_SCISSOR_TEST);
    }
    ~FramebufferCopyScope() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
        if (scissor_) glEnable(GL_SCISSOR_TEST);
    }
    FramebufferCopyScope(const FramebufferCopyScope&) = delete;
    FramebufferCopyScope& operator=(const FramebufferCopyScope&) = delete;

  private:
    GLint read_ = 0;
    GLint draw_ = 0;
    GLboolean scissor_ = GL_FALSE;
};

}  // namespace eng
