#include "play/BoardArt.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderSystem.h"
#include "play/BoardTheme.h"
#include "play/Piece.h"

BoardArt& BoardArt::Shared() {
    // Never destroyed: at exit the drawing context may already be gone.
    static BoardArt* art = new BoardArt();
    return *art;
}

void BoardArt::Forget() {
    // The resources of an earlier context died with it; freeing them would call into a context that
    // is gone, so they are parked for good instead.
    static auto* parked = new std::vector<std::shared_ptr<void>>();
    parked->push_back(std::shared_ptr<eng::TextureAtlas>(std::move(atlas)));
    loadedAtlas.clear();
    parked->push_back(std::move(tileMesh));
    parked->push_back(std::move(quadMesh));
    for (auto& [name, picture] : pictures)
        parked->push_back(std::shared_ptr<eng::Texture>(std::move(picture)));
    pictures.clear();
}

bool BoardArt::LoadAtlas(const std::string& wanted) {
    for (const std::string& name : {wanted, std::string(classicAtlas)}) {
        auto png = eng::Resources::FindPath(name, "png");
        auto json = eng::Resources::FindPath(name, "json");
        std::string error = name + ".png or " + name + ".json is missing";
        std::unique_ptr<eng::TextureAtlas> loaded;
        if (png && json) loaded = eng::TextureAtlas::Load(png->string(), json->string(), &error);
        if (!loaded) {
            eng::Log::Error("Tile art unavailable: " + error);
            failedAtlas = wanted;
            continue;
        }
        // The new atlas is made before the old one goes, so the tiles see a new texture and take it.
        atlas = std::move(loaded);
        loadedAtlas = name;
        return true;
    }
    return false;
}

bool BoardArt::EnsureLoaded() {
    const eng::RenderSystem* system = eng::RenderSystem::Current();
    if (!system) return Ready();
    const std::string wanted = BoardTheme::AtlasName();
    if (system == madeFor && Ready()) {
        // A chosen atlas that cannot be loaded is tried once, not on every frame.
        if (wanted != loadedAtlas && wanted != failedAtlas) LoadAtlas(wanted);
        return true;
    }
    if (madeFor && system != madeFor) Forget();
    madeFor = system;
    if (!LoadAtlas(wanted)) return false;
    // A little smaller than the footprint, so neighbouring tiles read as separate tiles.
    const glm::vec3 size{Piece::ScaleX - 0.012f, Piece::ScaleY - 0.01f, Piece::ScaleZ - 0.012f};
    tileMesh = eng::Mesh::Create(
        eng::MeshData::Box(size, {Piece::ScaleX / 2, Piece::ScaleY / 2, -Piece::ScaleZ / 2}));
    quadMesh = eng::Mesh::Create(eng::MeshData::Plane({1.0f, 1.0f}));
    return true;
}

const eng::Texture* BoardArt::AtlasTexture() const {
    return atlas ? &atlas->GetTexture() : nullptr;
}

std::optional<glm::vec4> BoardArt::FaceRect(const std::string& name) const {
    if (!atlas) return std::nullopt;
    return atlas->Rect(name);
}

const eng::Texture* BoardArt::Picture(const std::string& name) {
    if (!Ready()) return nullptr;
    auto it = pictures.find(name);
    if (it == pictures.end()) {
        std::unique_ptr<eng::Texture> texture;
        if (auto path = eng::Resources::FindPath("Art/UI/" + name, "png")) {
            std::string error;
            texture = eng::Texture::FromFile(path->string(), {}, &error);
            if (!texture) eng::Log::Error("Picture " + name + " unreadable: " + error);
        }
        it = pictures.emplace(name, std::move(texture)).first;
    }
    return it->second.get();
}
