#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace eng {
class RenderSystem;
}

// The Game scene's 3D art: the tile faces' atlas, the tile box, the flat quad and a few pictures
// for the decorations. They can only be made while a drawing context exists, so they are made on
// the first frame drawn (a headless run draws only for a screenshot) and kept for the run. Only the
// atlas of the face set the player chose is held; another choice replaces it on the next frame drawn.
class BoardArt {
  public:
    static BoardArt& Shared();

    // Makes the art if a render system is drawing and it is not made yet for that system. True
    // when the art is ready.
    bool EnsureLoaded();
    bool Ready() const { return atlas != nullptr; }

    const eng::Texture* AtlasTexture() const;
    // A face's rectangle in the atlas ("M1", "G1_penalty", "Hidden", "Side").
    std::optional<glm::vec4> FaceRect(const std::string& name) const;
    std::shared_ptr<eng::Mesh> TileMesh() const { return tileMesh; }
    std::shared_ptr<eng::Mesh> QuadMesh() const { return quadMesh; }
    // A picture of Art/UI by its file name without extension ("RabbitRun1"), or null.
    const eng::Texture* Picture(const std::string& name);
    // The resource name of the atlas held ("Art/TilesContrast"), empty before the art is made.
    const std::string& LoadedAtlas() const { return loadedAtlas; }

  private:
    const eng::RenderSystem* madeFor = nullptr;
    std::unique_ptr<eng::TextureAtlas> atlas;
    std::shared_ptr<eng::Mesh> tileMesh;
    std::shared_ptr<eng::Mesh> quadMesh;
    std::map<std::string, std::unique_ptr<eng::Texture>> pictures;
    std::string loadedAtlas;
    std::string failedAtlas;  // a chosen atlas that could not be loaded
    static constexpr const char* classicAtlas = "Art/Tiles";

    void Forget();
    // Loads the wanted atlas (the classic one when it cannot be read) in place of the one held; on failure
    // the one held stays.
    bool LoadAtlas(const std::string& wanted);
};
