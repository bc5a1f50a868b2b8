#include "uikit/WaitForAnimation.h"

namespace {

int CurrentHash(eng::Animator* animator) {
    return animator ? animator->currentStateHash() : 0;
}

}  // namespace

// The engine's animators play one layer, so every layer number reads layer 0.
WaitForAnimation::WaitForAnimation(eng::Animator* animator, int /*layer*/)
    : eng::While([target = eng::Ref<eng::Animator>(animator), hash = CurrentHash(animator)] {
          return KeepWaiting(target, hash);
      }) {}

bool WaitForAnimation::KeepWaiting(const eng::Ref<eng::Animator>& animator, int stateHash) {
    if (!animator) return false;
    return animator->currentStateHash() == stateHash && animator->normalizedTime() < 1.f;
}
