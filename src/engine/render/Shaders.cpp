/*
 * Builds the GLSL text of the renderer's shader pairs in memory; the bodies carry no version line,
 * which ShaderProgram::Header supplies. The Make functions assemble a pair from raw string pieces,
 * so variants share their common text and differ only by a flag or a texture count. The public
 * accessors keep the results in function-local statics, built on first use and then returned by
 * reference, so callers may hold on to them. The attribute locations written here are a contract
 * with the code that sets up the vertex and instance buffers.
 */
#include "engine/render/Shaders.h"

#include <algorithm>
#include <string>

namespace eng::Shaders {

namespace {

// Instance attributes of the batched passes: world matrix in four columns, tint, main and side
// rectangles of the texture.
constexpr const char* InstanceInputs = R"(
layout(location = 4) in vec4 i_world0;
layout(location = 5) in vec4 i_world1;
layout(location = 6) in vec4 i_world2;
layout(location = 7) in vec4 i_world3;
)";

// Lit meshes. What is the same over a flat face (the diffuse and ambient light, the shadow bias, the
// position in the shadow map, which the light's orthographic projection keeps linear) is worked out
// per corner; the pixels add the view-dependent highlight and the filtered shadow.
ShaderSource MakeLit(bool shadows) {
    ShaderSource source;
    source.name = shadows ? "Lit" : "LitWithoutShadows";
    // Locations 0 to 3 describe the mesh corner, 4 to 10 the instance. a_mainPart above 0.5
    // selects i_mainRect, otherwise i_sideRect, and the corner's uv is scaled into that rectangle:
    // with a rect of (0.5, 0, 0.25, 0.25), uv (1, 1) becomes (0.75, 0.25). A normal pointing
    // straight up takes the whole sky colour, one pointing down the ground colour, a horizontal
    // one half of each. The depth bias runs from 0.0008 for a surface facing the light to 0.0033
    // for one edge-on or turned away.
    source.vertex = std::string(R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_mainPart;
)") + InstanceInputs +
                    R"(
layout(location = 8) in vec4 i_tint;
layout(location = 9) in vec4 i_mainRect;
layout(location = 10) in vec4 i_sideRect;

uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform vec3 u_toLight;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;

out vec3 v_normal;
out vec2 v_uv;
out vec4 v_tint;
out vec3 v_shadowPosition;
out vec3 v_worldPosition;
out vec3 v_ambient;
out float v_diffuse;

void main() {
    mat4 world = mat4(i_world0, i_world1, i_world2, i_world3);
    vec4 worldPosition = world * vec4(a_position, 1.0);
    v_worldPosition = worldPosition.xyz;
    vec3 normal = normalize(mat3(world) * a_normal);
    v_normal = normal;
    vec4 rect = a_mainPart > 0.5 ? i_mainRect : i_sideRect;
    v_uv = rect.xy + a_uv * rect.zw;
    v_tint = i_tint;
    float facing = dot(normal, u_toLight);
    v_diffuse = max(facing, 0.0);
    v_ambient = mix(u_groundColor, u_skyColor, normal.y * 0.5 + 0.5);
    vec4 light = u_lightViewProjection * worldPosition;
    v_shadowPosition = light.xyz / light.w * 0.5 + 0.5;
    // Surfaces turned from the light need a larger bias against shadow acne.
    v_shadowPosition.z -= 0.0008 + 0.0025 * (1.0 - clamp(facing, 0.0, 1.0));
    gl_Position = u_viewProjection * worldPosition;
}
)";
    // Both variants define Shadow() with the same signature, so main() below serves either. A
    // result of 1 means fully lit, which is also the answer outside the shadow map, where no depth
    // was recorded. Otherwise the average of the four comparisons is weakened by u_shadowStrength:
    // if half the area passes and the strength is 0.5, the result is mix(1.0, 0.5, 0.5) = 0.75.
    const std::string shadow = shadows ? R"(
float Shadow() {
    vec3 p = v_shadowPosition;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    // Four bilinear depth comparisons cover a 4 x 4 texel area: a soft edge at a software-friendly cost.
    float lit = texture(u_shadowMap, vec3(p.xy + vec2(-1.0, -1.0) * u_shadowTexel, p.z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(1.0, -1.0) * u_shadowTexel, p.z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-1.0, 1.0) * u_shadowTexel, p.z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(1.0, 1.0) * u_shadowTexel, p.z));
    return mix(1.0, lit * 0.25, u_shadowStrength);
}
)"
                                       : R"(
float Shadow() {
    return 1.0;
}
)";
    // Five squarings raise the highlight through 2, 4, 8 and 16 to the 32nd power; adding or
    // removing one doubles or halves the exponent. The shadow factor scales the diffuse light and
    // the highlight but not v_ambient, so a fully shadowed pixel keeps its ambient colour. The
    // shadow uniforms are declared in both variants; where Shadow() ignores them they can be
    // inactive, and setting them through ShaderProgram is then a no-op.
    source.fragment = R"(
uniform sampler2D u_mainTexture;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_cameraPosition;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;

in vec3 v_normal;
in vec2 v_uv;
in vec4 v_tint;
in vec3 v_shadowPosition;
in vec3 v_worldPosition;
in vec3 v_ambient;
in float v_diffuse;

layout(location = 0) out vec4 fragColor;
)" + shadow + R"(
void main() {
    vec4 base = texture(u_mainTexture, v_uv) * v_tint;
    vec3 toCamera = normalize(u_cameraPosition - v_worldPosition);
    vec3 halfway = normalize(u_toLight + toCamera);
    // The highlight's power of 32 by squaring, cheaper than pow() on a software rasteriser.
    float highlight = max(dot(v_normal, halfway), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    float specular = highlight * 0.12;
    float shadow = Shadow();
    vec3 light = v_ambient + u_lightColor * v_diffuse * shadow;
    fragColor = vec4(base.rgb * light + u_lightColor * specular * shadow, base.a);
}
)";
    return source;
}

// Reads the world matrix from the same attribute locations as the lit pass, so one instance layout
// can feed both. The position goes through the same product as in the lit vertex shader, which
// keeps the stored depth comparable with the one looked up later.
ShaderSource MakeShadowDepth() {
    ShaderSource source;
    source.name = "ShadowDepth";
    source.vertex = std::string(R"(
layout(location = 0) in vec3 a_position;
)") + InstanceInputs +
                    R"(
uniform mat4 u_lightViewProjection;

void main() {
    mat4 world = mat4(i_world0, i_world1, i_world2, i_world3);
    gl_Position = u_lightViewProjection * (world * vec4(a_position, 1.0));
}
)";
    // The colour goes nowhere in a framebuffer without a colour buffer, such as ShadowMap's; the
    // depth written by the rasteriser is the result.
    source.fragment = R"(
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vec4(1.0);
}
)";
    return source;
}

// Interface quads choosing among `units` textures. Each texture more costs a comparison and a masked
// fetch in every pixel on a software rasteriser, so a batch uses the smallest program that fits.
ShaderSource MakeSprite(int units) {
    ShaderSource source;
    source.name = "Sprite" + std::to_string(units);
    // The texture index arrives as a float attribute, and adding 0.5 before truncation rounds it,
    // so 2.9999 still selects 3. It is passed on as flat because GLSL does not interpolate
    // integers.
    source.vertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_texture;

uniform mat4 u_projection;

out vec2 v_uv;
out vec4 v_color;
flat out int v_texture;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_texture = int(a_texture + 0.5);
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";
    std::string fragment;
    // Separate samplers named u_texture0, u_texture1 and so on; the code that binds the units must
    // set them by these names.
    for (int i = 0; i < units; ++i) fragment += "uniform sampler2D u_texture" + std::to_string(i) + ";\n";
    fragment += R"(
in vec2 v_uv;
in vec4 v_color;
flat in int v_texture;

layout(location = 0) out vec4 fragColor;

)";
    // GLSL ES 3.00 allows only constant indices into sampler arrays, hence the chain.
    fragment += "vec4 Sample() {\n";
    // The last unit needs no test: for 4 units the chain compares with 0, 1 and 2 and falls
    // through to u_texture3, which any larger index would also reach. For 1 unit the loop adds
    // nothing. `units` must be at least 1, or the final name would be malformed.
    for (int i = 0; i + 1 < units; ++i) {
        const std::string n = std::to_string(i);
        fragment += "    if (v_texture == " + n + ") return texture(u_texture" + n + ", v_uv);\n";
    }
    fragment += "    return texture(u_texture" + std::to_string(units - 1) + ", v_uv);\n}\n";
    fragment += R"(
void main() {
    fragColor = Sample() * v_color;
}
)";
    source.fragment = fragment;
    return source;
}

}  // namespace

const ShaderSource& Lit() {
    static const ShaderSource source = MakeLit(true);
    return source;
}

const ShaderSource& LitWithoutShadows() {
    static const ShaderSource source = MakeLit(false);
    return source;
}

const ShaderSource& ShadowDepth() {
    static const ShaderSource source = MakeShadowDepth();
    return source;
}

const ShaderSource& Sprite() {
    return SpriteWith(SpriteTextureUnits);
}

// The vector is filled completely before its first use and never changed, so references into it
// stay valid.
const ShaderSource& SpriteWith(int units) {
    static const std::vector<ShaderSource> sources = [] {
        std::vector<ShaderSource> all;
        for (int count = 1; count <= SpriteTextureUnits; ++count) all.push_back(MakeSprite(count));
        return all;
    }();
    // Counts out of range are clamped: 0 gives the program for 1 texture, 20 the one for 8. A
    // count of 3 gives Sprite3, although SpriteVariants does not list it.
    return sources[std::clamp(units, 1, SpriteTextureUnits) - 1];
}

const std::vector<ShaderSource>& All() {
    // Holds copies in a fixed order: the three mesh shaders, then the sprite shaders for 1, 2, 4
    // and 8 textures. Compare entries with the accessors' results by name, not by address.
    static const std::vector<ShaderSource> all = [] {
        std::vector<ShaderSource> shaders = {Lit(), LitWithoutShadows(), ShadowDepth()};
        for (int units : SpriteVariants) shaders.push_back(SpriteWith(units));
        return shaders;
    }();
    return all;
}

}  // namespace eng::Shaders
