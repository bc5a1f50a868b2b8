#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardModel.h"
#include "board/HaiInfo.h"
#include "board/MstStage.h"
#include "engine/core/Routine.h"

namespace eng {
class Camera;
class Object;
}  // namespace eng
class GameController;
class Piece;
class Slot;

// The board's life cycle in the Game scene: it reads the stage, builds the cell and tile objects,
// deals the faces behind the loading cover and proves them clearable, then reveals the board and
// lets the stage start.
class StageBoard {
  public:
    explicit StageBoard(GameController& game) : game(game) {}

    // Scene references, set by the scene builder.
    eng::Camera* camera3D = nullptr;
    eng::Object* pieceOriginal = nullptr;
    eng::Object* slotOriginal = nullptr;
    eng::Object* scaleObject = nullptr;
    eng::Object* stageLoadingObject = nullptr;
    eng::Object* startAnimation = nullptr;
    eng::Object* resultWall = nullptr;
    eng::Object* backgroundObject = nullptr;
    std::string hideHaiTexture = "Hidden";
    std::string timeNegativeHaiTexture = "G1_penalty";
    std::string timeNormalHaiTexture = "G1";
    std::string dustHaiTexture = "G2";

    // Stage and board.
    MstStage masterStage;
    std::unique_ptr<BoardModel> model;
    std::vector<std::vector<Piece*>> pieceList;  // per layer, [row * 20 + column] at top-left cells
    std::vector<std::vector<Slot*>> slotList;
    std::vector<Piece*> pieces;  // in board order
    int infPieceNum = 0;
    bool gridFlg = false;
    bool stageLoading = false;
    bool stageReaded = false;
    std::string stageError;
    bool revealing = false;

    // Faces and the search.
    std::vector<Piece*> haiNamePieceList;
    std::vector<HaiInfo> haiInfoList;
    std::vector<std::pair<Piece*, Piece*>> debugClearPieceList;
    bool clearChecking = false;
    bool clearCheckSuccess = false;
    bool autoClearFlg = false;
    bool createChacking = false;
    int thinkCount = 0;
    std::string consoleMessage;
    // The developer console, when the panel is up: a message and whether it is an error.
    std::function<void(const std::string&, bool)> console;
    // Called when a deal's search has ended (the batch test counts the deals).
    std::function<void()> dealFinished;

    // Provides the tables (the developer's own files in the editor) and builds the board.
    eng::Routine FileRead();
    void FirstEndAction();
    bool StageRead();
    void MasterInitialize();
    void SetScale();
    void GeneratePiece();
    // Replaces the board by an edited layout and builds it again.
    void Rebuild(const MstStage& stage);
    // Deals the faces (a re-deal while the shuffle item runs) and starts the stage once they stand.
    eng::Routine HaiNameSet();
    // Shows the start banner and lifts the wall: play may begin.
    void StartStage();

    std::string GetHaiTexture(HaiName haiName) const;
    // The tile whose top-left cell is at (layer, row, column), or null.
    Piece* PieceAt(int dan, int z, int x) const;
    // Tiles still on the board.
    int RemainingCount() const;
    // Puts the tile art on every tile once a drawing context exists.
    void ApplyArt();

  private:
    GameController& game;
    bool artApplied = false;

    void ResetBoard();
    void ApplyFaces();
    eng::Routine Reveal();
};
