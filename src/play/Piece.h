#pragma once

#include <array>
#include <string>

#include "board/BoardModel.h"
#include "board/BoardTile.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace eng {
class MeshRenderer;
}
class GameController;
class Slot;

// One tile on the board: its place, its face and the texture that shows it, its tint for the free,
// blocked, selected and hint states, and its hidden-face cover. The rule state (free, selected, on
// the board, erased by the player) is the board model's record of this tile.
class Piece : public eng::Clonable<Piece> {
  public:
    static constexpr float ScaleX = 0.415f;
    static constexpr float ScaleZ = 0.56f;
    static constexpr float ScaleY = 0.305f;

    // Blocked tiles are shaded clearly darker (not tinted a hue), as the help page shows them, so they
    // stand apart by brightness alone for every player.
    static constexpr eng::Color notUseColor = eng::Color::FromBytes(128, 128, 142, 255);
    static constexpr eng::Color keepColor = eng::Color::FromBytes(255, 222, 116, 255);
    static constexpr eng::Color cheatSameColor = eng::Color::FromBytes(169, 255, 219, 255);

    eng::MeshRenderer* meshRenderer = nullptr;
    std::array<Slot*, 4> slotArray{};
    SlotData::SlotType slotType = SlotData::SlotType::Main;
    eng::Object* mainObject = nullptr;
    int pDan = 0;
    int pZ = 0;
    int pX = 0;
    eng::Color normalColor = eng::Color::White();
    std::string haiTexture;  // the face's picture, by atlas name
    std::string hideTexture;
    GameController* gameController = nullptr;
    int tileIndex = -1;

    Piece() = default;
    Piece(const Piece& other) : Clonable(other) {}

    // Links the tile to its record in the board model.
    void Bind(BoardModel& board, int index);
    void Initialize(int dan, int z, int x, SlotData::SlotType type, const std::string& hide);

    void SetTexture();
    void HaiNameSet(HaiName hai, const std::string& texture);
    void SetHideGimmick(bool value);
    void UseSet(bool use);
    void KeepSet(bool keep);
    void SameSet(bool same);
    void Erase(bool active, bool ge);

    // The picture shown now: the cover while a hidden-face tile is not selected, else the face.
    const std::string& ShownTexture() const;
    const eng::Color& Tint() const { return tint; }
    // Puts the current texture and tint on the renderer once the art exists.
    void ApplyLook();

    HaiName haiName() const { return tile ? tile->haiName : HaiName::None; }
    bool isHideGimmick() const { return tile && tile->isHideGimmick; }
    bool useFlg() const { return tile && tile->useFlg; }
    bool keepFlg() const { return tile && tile->keepFlg; }
    bool acticveFlg() const { return tile && tile->acticveFlg; }
    bool gameErased() const { return tile && tile->gameErased; }
    bool sameFlg() const { return sameFlg_; }

    void Awake() override;

  private:
    BoardModel* board = nullptr;
    BoardTile* tile = nullptr;
    bool sameFlg_ = false;
    eng::Color tint = eng::Color::White();
    std::string appliedTexture;

    void SetTint(const eng::Color& color);
};
