/*
 * Outlines the tiles that block a tapped one and hides the outlines when their time runs out. A
 * tap finds the blockers' board indices, Show places four strips around each, and Update counts
 * down and follows the tiles' state. Entry i of `outlined` uses entry i of `outlines`, which is
 * kept and reused between taps.
 */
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
    // A tile that is off the board, or free to be played, gets no outline.
    if (!tapped || !model || !tapped->acticveFlg() || tapped->useFlg() || tapped->tileIndex < 0) return;
    std::vector<int> blockers = BlockingTiles::Of(*model, tapped->tileIndex);
    if (blockers.empty()) return;
    auto* highlight = game.object()->GetComponent<BlockerHighlight>();
    if (!highlight) highlight = game.object()->AddComponent<BlockerHighlight>();
    highlight->Show(game, blockers);
}

Piece* BlockerHighlight::PieceOf(int tile) const {
    const auto* game = object()->GetComponent<GameController>();
    // The indices mean something only on the board they were taken from; after a rebuild the same
    // index would name another piece. The controller is looked up on this component's own object,
    // so both must sit together.
    if (!game || !shownFor || game->board.model.get() != shownFor) return nullptr;
    const std::vector<Piece*>& pieces = game->board.pieces;
    return tile >= 0 && tile < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(tile)] : nullptr;
}

std::vector<Piece*> BlockerHighlight::Outlined() const {
    std::vector<Piece*> shown;
    for (int tile : outlined) {
        if (Piece* piece = PieceOf(tile)) shown.push_back(piece);
    }
    return shown;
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
    // The mesh is set once, when the art is ready; until then the strip has none, and Update calls
    // this again each frame.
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
    // The tile's origin is a corner of its top outline, with the face running to +x and -z. The
    // small addition to y lifts the strips just above the face.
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

void BlockerHighlight::Show(const GameController& game, const std::vector<int>& tiles) {
    // This has to come before the loop, because PieceOf answers null while `shownFor` is not the
    // current board.
    shownFor = game.board.model.get();
    outlined.clear();
    for (int tile : tiles) {
        Piece* piece = PieceOf(tile);
        if (!piece) continue;
        // The next outline is picked by the number of tiles found so far, so a skipped tile leaves
        // no gap: if the second of three has no piece, the third takes outline 1.
        Place(OutlineAt(outlined.size()), *piece);
        outlined.push_back(tile);
    }
    // Hides what a larger earlier highlight left over: after three tiles, a tap with two hides
    // outline 2.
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
    // If the first tile no longer resolves, as after a new board is built, the whole highlight
    // ends early.
    if (timeLeft <= 0 || !PieceOf(outlined.front())) {
        outlined.clear();
        HideFrom(0);
        return;
    }
    for (size_t i = 0; i < outlined.size(); ++i) {
        // A blocker taken meanwhile loses its outline with it.
        const Piece* piece = PieceOf(outlined[i]);
        const bool shown = piece && piece->acticveFlg();
        // No null check is needed, since an index enters `outlined` only after Place has made all
        // four strips.
        for (eng::Object* strip : outlines[i].strips) {
            strip->SetActive(shown);
            if (shown) ApplyLook(strip);
        }
    }
}
