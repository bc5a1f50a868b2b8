#pragma once

#include <vector>

#include "engine/render/ShaderProgram.h"

namespace eng {

// The renderer's shader bodies. Each compiles both as GLSL 3.30 core and as GLSL ES 3.00.
namespace Shaders {

// Lit, textured, tinted meshes drawn instanced, with the directional light's shadow map.
const ShaderSource& Lit();
// The same without the shadow map, for frames whose light casts no shadows.
const ShaderSource& LitWithoutShadows();
// Depth only, from the light, for the shadow map.
const ShaderSource& ShadowDepth();
// Interface quads: up to SpriteTextureUnits textures per draw call, vertex colour times texel.
const ShaderSource& Sprite();

constexpr int SpriteTextureUnits = 8;
// The same for 1 to SpriteTextureUnits textures; the fewer, the cheaper each pixel.
const ShaderSource& SpriteWith(int units);
// The texture counts the interface pass keeps a program for.
constexpr int SpriteVariants[] = {1, 2, 4, 8};

const std::vector<ShaderSource>& All();

}  // namespace Shaders

}  // namespace eng
