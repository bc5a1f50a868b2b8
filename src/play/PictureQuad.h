#pragma once

#include <string>

#include "engine/core/Component.h"

// A flat picture in the 3D scene (the background, the rabbits, the erase sparkle): a quad facing
// the camera that shows one picture of Art/UI once the art exists; `mirrored` flips it sideways.
class PictureQuad : public eng::Clonable<PictureQuad> {
  public:
    std::string picture;
    bool mirrored = false;

    PictureQuad() = default;
    PictureQuad(const PictureQuad& other)
        : Clonable(other), picture(other.picture), mirrored(other.mirrored) {}

    // Puts the quad and the picture on the object's renderer when the art is ready.
    void ApplyLook();

    void Awake() override { ApplyLook(); }
};
