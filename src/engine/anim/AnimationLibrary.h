#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace eng {

// Clips and controllers loaded by resource name ("Animation/DialogFrameOpenAnimation" reads
// <root>/Animation/DialogFrameOpenAnimation.json) and kept for the life of the process.
class AnimationLibrary {
  public:
    // The resources folder; by default $BW_RESOURCES, else "Resources" in the working folder.
    static void SetRoot(std::string root);
    static std::string Root();

    // Null (with one error line in the log) when the file is missing or malformed.
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& name);
    static std::shared_ptr<const AnimationClip> LoadClip(const std::string& name);
    static void ClearCache();

  private:
    static std::string ReadResource(const std::string& name, bool& found);
};

}  // namespace eng
