/*
 * Carries a board in play across a kill of the game by copying it into a StageSnapshot and
 * rebuilding it from one. While play runs, Update captures the board, compares it with the last
 * one written and stores it when the coarse view differs; Drop ends this for the rest of the
 * scene. On the way back, Kept checks the stored board, Continue parks it in a static slot, and
 * Restore takes it from there once the next scene has made its tiles. Tiles are matched by index
 * throughout, so the order of the board must stay the same between both ends.
 */
#include "play/StageResume.h"

#include <algorithm>
#include <cmath>

#include "board/BoardModel.h"
#include "board/StageData.h"
#include "engine/core/Log.h"
#include "play/DailyStage.h"
#include "play/DustGimmick.h"
#include "play/GameController.h"
#include "play/Piece.h"
#include "play/PlaySeams.h"
#include "save/SaveData.h"

namespace {

std::string StageName(int stage) {
    return "stage " + std::to_string(stage);
}

}  // namespace

// The readers capture this and look at the board when they are called, so they are held as members
// and must not be used after this object is gone.
StageResume::StageResume(GameController& game) : game(game) {
    published.emplace_back("game.board", [this] { return BoardText(); });
    published.emplace_back("game.resumed", [this] { return resumed ? "true" : "false"; });
}

void StageResume::Continue(const StageSnapshot& snapshot) {
    // The slot is static because the object that consumes it belongs to a later scene than the
    // caller's.
    pending = snapshot;
}

// Hashes the stage's text form, so a stage whose text has changed since the board was kept gives
// another layout and the old board is refused.
std::uint64_t StageResume::LayoutOf(const MstStage& stage) {
    return StageSnapshot::Hash(stage.ToStageText());
}

std::optional<StageSnapshot> StageResume::Kept() {
    std::optional<StageSnapshot> snapshot = StageSnapshot::Load();
    if (!snapshot) return std::nullopt;
    std::optional<MstStage> stage = StageData::Read(snapshot->stage);
    // The order matters: the stage must have been read before it is dereferenced. The tile count
    // is checked as well, because the tiles are later laid onto the pieces by index.
    if (!stage || LayoutOf(*stage) != snapshot->layout ||
        BoardModel(*stage).TileCount() != static_cast<int>(snapshot->tiles.size())) {
        eng::Log::Warning("Resume: the kept board of " + StageName(snapshot->stage) +
                          " does not match this game's stages; it is dropped");
        StageSnapshot::Clear();
        return std::nullopt;
    }
    return snapshot;
}

void StageResume::GiveUp(const StageSnapshot& snapshot) {
    // The report uses the time the player would have come back to: 83.6 seconds kept with the
    // clock running count as 83, while the same value kept during a hold is rounded to 84.
    const StageSnapshot resumed = AsResumed(snapshot);
    PlaySeams::StageReport report;
    report.stageId = snapshot.stage;
    report.result = 3;
    report.remainTime = static_cast<int>(std::nearbyint(std::max(resumed.timeLeft, 0.f)));
    // Played seconds come from the snapshot as written; AsResumed does not touch them.
    report.clearTime = static_cast<int>(std::nearbyint(snapshot.playedSeconds));
    report.deleteBlock = snapshot.deleteBlock;
    report.oldStar = SaveData::GetStar(snapshot.stage);
    report.allStar = SaveData::GetAllStar();
    report.useItem = {snapshot.uses[0], snapshot.uses[1], snapshot.uses[2]};
    // The six uses share one array, items in 0 to 2 and continues in 3 to 5. Capture and Apply
    // rely on the same order.
    report.useContinue = {snapshot.uses[3], snapshot.uses[4], snapshot.uses[5]};
    report.debug = GameFlags::DebugMode ? 1 : 0;
    StageSnapshot::Clear();
    eng::Log::Info("Resume: the kept board of " + StageName(snapshot.stage) + " was given up");
    // The hook may be unset, in which case the board is dropped without a report.
    if (PlaySeams::Current().insertStage) PlaySeams::Current().insertStage(report);
}

// A board kept while play was held comes back exactly. Otherwise 83.6 seconds with no stop running
// become 83; with 4.3 seconds of stop left the time stays 83.6, as it was standing, and the stop
// becomes 4.
StageSnapshot StageResume::AsResumed(StageSnapshot snapshot) {
    if (!snapshot.clockRunning) return snapshot;
    // Written while play ran: the next write would have come as the timers passed their next whole second,
    // so at the kill they stood between that second and the values written. The lower end is taken.
    if (snapshot.stopLeft <= 0.f && snapshot.timeLeft > 0.f)
        snapshot.timeLeft = std::trunc(snapshot.timeLeft);
    snapshot.hintLeft = std::trunc(snapshot.hintLeft);
    snapshot.stopLeft = std::trunc(snapshot.stopLeft);
    return snapshot;
}

// Serves only for comparing: 83.9 and 83.1 both become 83 and cause no write, 82.9 does. The
// played seconds are zeroed so that their steady growth never counts as a change.
StageSnapshot StageResume::Coarse(StageSnapshot snapshot) {
    snapshot.timeLeft = std::trunc(snapshot.timeLeft);
    snapshot.hintLeft = std::trunc(snapshot.hintLeft);
    snapshot.stopLeft = std::trunc(snapshot.stopLeft);
    snapshot.playedSeconds = 0.f;
    return snapshot;
}

// The stage number is compared as well, so a board parked for one stage is not opened in another.
bool StageResume::Pending() const {
    return pending && pending->stage == GameController::StageNumber() && !GameFlags::EditMode;
}

bool StageResume::Steady() const {
    const StageBoard& board = game.board;
    if (GameFlags::EditMode || ended || restoring || !board.model || !board.stageError.empty()) return false;
    // The daily costs no life and is played afresh at will: it is not kept (nor does it replace a kept
    // board).
    if (DailyStage::Active()) return false;
    // These are passing states in which the tiles, the items or the result are still being
    // settled; a board caught here could not be taken up again properly.
    if (board.createChacking || board.clearChecking || game.itemUsing || game.gameEnd || game.result.quitting)
        return false;
    // Before the deal has given the tiles their faces there is no board to keep.
    return !board.pieces.empty() && board.pieces.front()->haiName() != HaiName::None;
}

// Needs a board with a model, which Update makes sure of through Steady.
StageSnapshot StageResume::Capture() const {
    StageSnapshot snapshot;
    snapshot.stage = GameController::StageNumber();
    snapshot.layout = LayoutOf(game.board.masterStage);
    const GameClock& clock = game.timer.clock;
    snapshot.timeLeft = clock.time;
    snapshot.clockRunning = game.gameStarted && !game.PlayHeld();
    snapshot.playedSeconds = clock.clearTime;
    snapshot.starsHeld = clock.starHeld;
    snapshot.eraseCount = game.selection.eraseCount;
    snapshot.deleteBlock = game.selection.deleteBlock;
    // Pieces are stored as tile indices, since pointers mean nothing in the next scene; -1 stands
    // for no selection.
    snapshot.selected = game.selection.keepPiece ? game.selection.keepPiece->tileIndex : -1;
    snapshot.hintLeft = std::max(game.items.hintTimer, 0.f);
    snapshot.stopLeft = std::max(game.items.stopTimer, 0.f);
    snapshot.dustRuns = game.selection.dustGimmick ? game.selection.dustGimmick->runsUnderWay : 0;
    const ItemUse& items = game.items;
    snapshot.uses = {items.useItemCount1, items.useItemCount2, items.useItemCount3,
                     items.useContinue1,  items.useContinue2,  items.useContinue3};
    for (const BoardTile& tile : game.board.model->Tiles())
        snapshot.tiles.push_back({HaiValue(tile.haiName), tile.acticveFlg, tile.isHideGimmick});
    // The recorded pairs go along as indices too, and Apply turns them back into pieces of the new
    // scene.
    for (const auto& [one, other] : game.board.debugClearPieceList)
        snapshot.solution.emplace_back(one->tileIndex, other->tileIndex);
    return snapshot;
}

void StageResume::Update() {
    if (!Steady()) return;
    const StageSnapshot now = Capture();
    const StageSnapshot coarse = Coarse(now);
    // The exact values are stored but the coarse ones remembered, so that the next comparison is
    // again made in whole seconds.
    if (lastWritten && *lastWritten == coarse) return;
    if (!lastWritten && !resumed && StageSnapshot::Exists())
        eng::Log::Info("Resume: a new start of " + StageName(now.stage) + " replaces the kept board");
    // What play changed (tiles, items, erases) goes to the disk at once; the clock's seconds between
    // them are written without waiting for the disk.
    const bool durable = !lastWritten || lastWritten->tiles != coarse.tiles ||
                         lastWritten->uses != coarse.uses || lastWritten->eraseCount != coarse.eraseCount;
    StageSnapshot::Store(now, durable);
    lastWritten = coarse;
}

void StageResume::Drop() {
    // Steady is false from here on, which keeps a later Update from writing the ended board again.
    ended = true;
    pending.reset();
    // Only this stage's own board: a daily played meanwhile leaves a kept stage alone.
    if (lastWritten || resumed) StageSnapshot::Clear();
}

// The layout and the count must match before tiles are paired by index. A negative face is
// accepted only on an erased tile, as one still on the board needs a face to show.
bool StageResume::Fits(const StageSnapshot& snapshot) const {
    const std::vector<Piece*>& pieces = game.board.pieces;
    if (snapshot.layout != LayoutOf(game.board.masterStage) || snapshot.tiles.size() != pieces.size())
        return false;
    return std::all_of(snapshot.tiles.begin(), snapshot.tiles.end(),
                       [](const StageSnapshot::Tile& tile) { return !tile.onBoard || tile.face >= 0; });
}

eng::Routine StageResume::Restore() {
    // Copied before the reset, which would destroy the value. Call this only while Pending holds,
    // because the slot is dereferenced unchecked.
    const StageSnapshot snapshot = *pending;
    pending.reset();
    if (!Fits(snapshot)) {
        eng::Log::Warning("Resume: the kept board does not fit " + StageName(snapshot.stage) +
                          "; it is dropped and the stage dealt afresh");
        StageSnapshot::Clear();
        co_await game.board.HaiNameSet();
        co_return;
    }
    restoring = true;
    Apply(AsResumed(snapshot));
    restoring = false;
    // Lets Drop clear the kept board even when the stage ends before the first write of this
    // scene, and keeps Update from logging a new start.
    resumed = true;
    eng::Log::Info("Resume: " + StageName(snapshot.stage) + " taken up again with " +
                   std::to_string(game.board.infPieceNum - game.board.RemainingCount()) +
                   " tiles erased and " + GameController::FormatSeconds(game.time()) + " s left");
}

void StageResume::Apply(const StageSnapshot& snapshot) {
    StageBoard& board = game.board;
    TileSelection& selection = game.selection;
    // Sets up the limits and star marks of the stage first, since HasTimeLimit is asked below; the
    // kept values then replace the full time, and the clock has to be shown a second time.
    game.timer.InitializeTime();
    GameClock& clock = game.timer.clock;
    // A limited clock that ran out stands at zero, so the time up follows again at once.
    const float time = clock.HasTimeLimit() ? std::max(snapshot.timeLeft, 0.f) : clock.time;
    clock.Resume(time, snapshot.starsHeld, snapshot.playedSeconds);
    game.timer.ShowClock();
    selection.eraseCount = snapshot.eraseCount;
    selection.deleteBlock = snapshot.deleteBlock;
    for (std::size_t i = 0; i < snapshot.tiles.size(); ++i) {
        const StageSnapshot::Tile& tile = snapshot.tiles[i];
        Piece* piece = board.pieces[i];
        const HaiName face = HaiFromValue(tile.face);
        piece->HaiNameSet(face, board.GetHaiTexture(face));
        piece->SetHideGimmick(tile.hidden);
        if (!tile.onBoard) piece->Erase(false, true);
    }
    // Pairs recorded in this scene before now would mix with the kept ones, so the list is emptied
    // first.
    board.debugClearPieceList.clear();
    for (const auto& [one, other] : snapshot.solution)
        board.debugClearPieceList.emplace_back(board.pieces[static_cast<std::size_t>(one)],
                                               board.pieces[static_cast<std::size_t>(other)]);
    ItemUse& items = game.items;
    items.useItemCount1 = snapshot.uses[0];
    items.useItemCount2 = snapshot.uses[1];
    items.useItemCount3 = snapshot.uses[2];
    items.useContinue1 = snapshot.uses[3];
    items.useContinue2 = snapshot.uses[4];
    items.useContinue3 = snapshot.uses[5];
    items.ResumeTimers(snapshot.hintLeft, snapshot.stopLeft);
    board.StartStage();
    // Must be set before the check below, which otherwise returns before it marks pairs or judges
    // the board.
    game.gameStarted = true;
    // Marks the free tiles and judges the board: one without a pair offers its continue again.
    selection.UsePieceCheck();
    // Comes after the check, so the free state is up to date; a tile that is erased or blocked is
    // not selected again.
    if (snapshot.selected >= 0) {
        Piece* piece = board.pieces[static_cast<std::size_t>(snapshot.selected)];
        if (piece->acticveFlg() && piece->useFlg()) {
            selection.keepPiece = piece;
            piece->KeepSet(true);
        }
    }
    // Only the number of runs was kept, so each one is started anew.
    if (selection.dustGimmick)
        for (int i = 0; i < snapshot.dustRuns; ++i) selection.dustGimmick->DispDust();
}

// A covered, selected tile with face X followed by an erased one reads "?X* -". Without a model
// the text is empty.
std::string StageResume::BoardText() const {
    std::string text;
    if (!game.board.model) return text;
    const std::vector<BoardTile>& tiles = game.board.model->Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const BoardTile& tile = tiles[i];
        if (i > 0) text += ' ';
        if (!tile.acticveFlg) {
            text += '-';
            continue;
        }
        if (tile.isHideGimmick) text += '?';
        text += HaiNameText(tile.haiName);
        if (tile.keepFlg) text += '*';
    }
    return text;
}
