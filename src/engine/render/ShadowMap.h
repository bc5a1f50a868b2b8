#pragma once

namespace eng {

// A square depth texture the directional light renders into, sampled with depth comparison and
// bilinear filtering so shadow edges come out soft.
class ShadowMap {
  public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool IsComplete() const { return complete_; }
    int Size() const { return size_; }
    unsigned Framebuffer() const { return framebuffer_; }
    unsigned DepthTexture() const { return depthTexture_; }

  private:
    int size_;
    unsigned framebuffer_ = 0;
    unsigned depthTexture_ = 0;
    bool complete_ = false;
};

}  // namespace eng
