/*
 * Turns a tile's rule flags into a tint and a picture. The setters write to the bound board record
 * first, then recolour the renderer and call SetTexture, which redoes the look only if the shown
 * picture has changed. Bind must come before Initialize: without a record the hidden-face flag is
 * not stored.
 */
#include "play/Piece.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "play/BoardArt.h"

void Piece::Awake() {
    if (!meshRenderer) meshRenderer = object()->GetComponent<eng::MeshRenderer>();
}

void Piece::Bind(BoardModel& model, int index) {
    board = &model;
    tileIndex = index;
    // This points into the model's own list, so the model must outlive the piece and the list must
    // not be reallocated.
    tile = &model.Tiles()[static_cast<size_t>(index)];
}

void Piece::Initialize(int dan, int z, int x, SlotData::SlotType type, const std::string& hide) {
    pDan = dan;
    pZ = z;
    pX = x;
    slotType = type;
    hideTexture = hide;
    // The material's present colour becomes the normal one, so this must run before any state
    // tints the tile.
    if (meshRenderer) normalColor = meshRenderer->material.color;
    tint = normalColor;
    if (tile) tile->isHideGimmick = type == SlotData::SlotType::Gim3;
    SetTexture();
}

const std::string& Piece::ShownTexture() const {
    return isHideGimmick() && !keepFlg() ? hideTexture : haiTexture;
}

void Piece::SetTexture() {
    // The applied name is recorded only once the art is ready, so a face set earlier is tried
    // again on later calls.
    if (ShownTexture() != appliedTexture) ApplyLook();
}

void Piece::ApplyLook() {
    if (!meshRenderer) return;
    meshRenderer->material.color = tint;
    BoardArt& art = BoardArt::Shared();
    if (!art.Ready()) return;
    meshRenderer->mesh = art.TileMesh();
    meshRenderer->material.mainTexture = art.AtlasTexture();
    if (auto side = art.FaceRect("Side")) meshRenderer->material.sideRect = *side;
    // A tile without a face yet shows its plain back.
    const std::string& shown = ShownTexture();
    if (auto rect = art.FaceRect(shown.empty() ? "Side" : shown)) meshRenderer->material.mainRect = *rect;
    appliedTexture = shown;
}

void Piece::SetTint(const eng::Color& color) {
    tint = color;
    if (meshRenderer) meshRenderer->material.color = color;
}

void Piece::HaiNameSet(HaiName hai, const std::string& texture) {
    if (tile) tile->haiName = hai;
    haiTexture = texture;
    SetTexture();
}

void Piece::SetHideGimmick(bool value) {
    if (tile) tile->isHideGimmick = value;
    SetTexture();
}

void Piece::UseSet(bool use) {
    if (tile) tile->useFlg = use;
    // A selected tile keeps its selection colour; KeepSet picks the free or blocked one when it is
    // let go.
    if (!keepFlg()) SetTint(use ? normalColor : notUseColor);
    SetTexture();
}

void Piece::KeepSet(bool keep) {
    if (!tile) {
        eng::Log::Error("1:エラー");
        SetTexture();
        return;
    }
    tile->keepFlg = keep;
    // Selection outranks the hint, and the hint outranks free or blocked: a hinted tile that is
    // deselected goes back to the hint colour.
    if (keep) {
        SetTint(keepColor);
    } else if (sameFlg_) {
        SetTint(cheatSameColor);
    } else {
        SetTint(tile->useFlg ? normalColor : notUseColor);
    }
    SetTexture();
}

void Piece::SameSet(bool same) {
    sameFlg_ = same;
    if (same) SetTint(keepFlg() ? keepColor : cheatSameColor);
    SetTexture();
}

void Piece::Erase(bool active, bool ge) {
    if (!tile || !board) {
        eng::Log::Error("2:エラー");
        return;
    }
    // A tile the player has already erased is left alone, so a repeated call does not reach the
    // model twice.
    if (tile->gameErased) return;
    board->Erase(tileIndex, active, ge);
    object()->SetActive(active);
    KeepSet(false);
}
