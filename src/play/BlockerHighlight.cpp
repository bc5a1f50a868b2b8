#include "play/BlockerHighlight.h"

#include "board/BlockingTiles.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "play/BoardArt.h"
#include "play/GameController.h"
#include "play/Piece.h"

void BlockerHighlight::OnTileTapped(GameController& game, Piece* tapped) {
    const BoardModel* model = game.board.model.get();
    if (!tapped || !model || !tapped->acticveFlg() || tapped->useFlg() || tapped->tileIndex < 0) return;
    const std::vector<Piece*>& pieces = game.board.pieces;
    std::vector<Piece*> blockers;
    for (int tile : BlockingTiles::Of(*model, tapped->tileIndex)) {
        if (tile < static_cast<int>(pieces.size())) blockers.push_back(pieces[static_cast<size_t>(tile)]);
    }
    if (blockers.empty()) return;
    auto* highlight = game.object()->GetComponent<BlockerHighlight>();
    if (!highlight) highlight = game.object()->AddComponent<BlockerHighlight>();
    highlight->Show(blockers);
}

eng::Object* BlockerHighlight::MakeStrip(eng::Object* parent) {
    eng::Object* strip = eng::Object::Create("BlockerOutline", parent);
    auto* renderer = strip->AddComponent<eng::MeshRenderer>();
    renderer->material.color = lineColor;
    renderer->material.castShadows = false;
    ApplyLook(strip);
    return strip;
}

void BlockerHighlight::ApplyLook(eng::Object* strip) {
    auto* renderer = strip->GetComponent<eng::MeshRenderer>();
    BoardArt& art = BoardArt::Shared();
    if (renderer && !renderer->mesh && art.Ready()) renderer->mesh = art.QuadMesh();
}

BlockerHighlight::Outline& BlockerHighlight::OutlineAt(size_t index) {
    while (outlines.size() <= index) outlines.emplace_back();
    return outlines[index];
}

void BlockerHighlight::Place(Outline& outline, const Piece& piece) {
    // The strips are the tile's siblings, so a copy of the tile never carries them along.
    eng::Object* parent = piece.object()->parent();
    const glm::vec3 origin = piece.transform().localPosition();
    const float x = Piece::ScaleX, z = Piece::ScaleZ, y = Piece::ScaleY + 0.004f, w = LineWidth;
    // Centre and size (across, along) of each strip in the tile's space: far, near, left, right.
    const glm::vec4 strips[4] = {
        {x / 2, -w / 2, x, w}, {x / 2, -z + w / 2, x, w}, {w / 2, -z / 2, w, z}, {x - w / 2, -z / 2, w, z}};
    for (size_t k = 0; k < 4; ++k) {
        eng::Object*& strip = outline.strips[k];
        if (!strip) strip = MakeStrip(parent);
        if (strip->parent() != parent) strip->SetParent(parent);
        strip->transform().SetLocalPosition(origin + glm::vec3(strips[k].x, y, strips[k].y));
        strip->transform().SetLocalScale({strips[k].z, 1.0f, strips[k].w});
        strip->SetActive(true);
    }
}

void BlockerHighlight::Show(const std::vector<Piece*>& blockers) {
    outlined = blockers;
    for (size_t i = 0; i < outlined.size(); ++i) Place(OutlineAt(i), *outlined[i]);
    HideFrom(outlined.size());
    timeLeft = ShowSeconds;
}

void BlockerHighlight::HideFrom(size_t index) {
    for (size_t i = index; i < outlines.size(); ++i) {
        for (eng::Object* strip : outlines[i].strips) {
            if (strip) strip->SetActive(false);
        }
    }
}

void BlockerHighlight::Update() {
    if (outlined.empty()) return;
    timeLeft -= eng::Time::deltaTime();
    if (timeLeft <= 0) {
        outlined.clear();
        HideFrom(0);
        return;
    }
    for (size_t i = 0; i < outlined.size(); ++i) {
        // A blocker taken meanwhile loses its outline with it.
        const bool shown = outlined[i]->acticveFlg();
        for (eng::Object* strip : outlines[i].strips) {
            strip->SetActive(shown);
            if (shown) ApplyLook(strip);
        }
    }
}
