// One attempt of the face search on a dense 136-tile, four-layer board: a deal plus one greedy
// simulation, with the compact model against the cell-grid form that recomputes every free state
// after each erase. Both run on the same board and the same random streams.
#include <benchmark/benchmark.h>

#include "board/BoardModel.h"
#include "board/CompactBoard.h"
#include "board/FaceDealer.h"
#include "board/GridSimulation.h"
#include "board/StageData.h"

namespace {

void PlaceTile(MstStage& stage, int dan, int z, int x) {
    stage.SetCellType(dan, z, x, SlotData::SlotType::Main);
    stage.SetCellType(dan, z, x + 1, SlotData::SlotType::Sub1);
    stage.SetCellType(dan, z + 1, x, SlotData::SlotType::Sub2);
    stage.SetCellType(dan, z + 1, x + 1, SlotData::SlotType::Sub3);
}

// A classic heap: 9 x 8 tiles, 7 x 6 on them, 5 x 4 on those and a pair on top (136 tiles).
BoardModel DenseBoard() {
    MstStage stage;
    const int layers[4][4] = {{8, 9, 2, 1}, {6, 7, 4, 3}, {4, 5, 6, 5}, {1, 2, 9, 8}};  // rows, cols, z0, x0
    for (int dan = 0; dan < 4; ++dan) {
        for (int r = 0; r < layers[dan][0]; ++r) {
            for (int c = 0; c < layers[dan][1]; ++c)
                PlaceTile(stage, dan, layers[dan][2] + 2 * r, layers[dan][3] + 2 * c);
        }
    }
    return BoardModel(stage);
}

// The built-in table's last stage (136 tiles on four layers, with gimmick tiles), else the heap.
BoardModel LastStage() {
    std::optional<MstStage> stage = StageData::Read(200);
    return stage ? BoardModel(*stage) : DenseBoard();
}

BoardModel BoardFor(const benchmark::State& state) {
    return state.range(0) == 0 ? DenseBoard() : LastStage();
}

void BM_DealAndSimulateCompact(benchmark::State& state) {
    BoardModel board = BoardFor(state);
    std::vector<int> list = board.HaiNamePieceList();
    CompactBoard compact(board);
    eng::Random shuffle(1), pick(2);
    std::vector<TilePair> order;
    int64_t cleared = 0;
    for (auto _ : state) {
        order.clear();
        FaceDealer::Deal(board.Tiles(), list, FaceDealer::Mode::Normal, shuffle, pick);
        cleared += compact.AutoClearCheck(board.Tiles(), list, shuffle, order);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["tiles"] = static_cast<double>(list.size());
    state.counters["cleared"] =
        benchmark::Counter(static_cast<double>(cleared), benchmark::Counter::kAvgIterations);
}

void BM_DealAndSimulateGrid(benchmark::State& state) {
    BoardModel board = BoardFor(state);
    std::vector<int> list = board.HaiNamePieceList();
    eng::Random shuffle(1), pick(2);
    std::vector<TilePair> order;
    int64_t cleared = 0;
    for (auto _ : state) {
        order.clear();
        board.RestoreAll(list);
        board.UpdateFreeStates();
        FaceDealer::Deal(board.Tiles(), list, FaceDealer::Mode::Normal, shuffle, pick);
        cleared += GridSimulation::AutoClearCheck(board, list, shuffle, order);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["tiles"] = static_cast<double>(list.size());
    state.counters["cleared"] =
        benchmark::Counter(static_cast<double>(cleared), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Argument 0: the heap above; 1: stage 200 of the built-in table.
BENCHMARK(BM_DealAndSimulateGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealAndSimulateCompact)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
