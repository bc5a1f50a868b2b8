// One attempt of the face search on a dense 136-tile, four-layer board: a deal plus one greedy
// simulation, with the compact model against the cell-grid form that recomputes every free state
// after each erase. Both run on the same board and the same random streams.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardModel.h"
#include "board/CompactBoard.h"
#include "board/FaceDealer.h"
#include "board/FaceSearch.h"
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

// A heap of whole layers, each centred on the one below: 36 tiles (6 x 6), 72 (8 x 9), 136 (the heap
// above) or 200 (10 x 10, 8 x 8 and 6 x 6).
BoardModel HeapOf(int tiles) {
    if (tiles == 136) return DenseBoard();
    std::vector<std::array<int, 4>> layers;  // rows, cols, z0, x0
    if (tiles == 36) layers = {{6, 6, 4, 4}};
    if (tiles == 72) layers = {{8, 9, 2, 1}};
    if (tiles == 200) layers = {{10, 10, 0, 0}, {8, 8, 2, 2}, {6, 6, 4, 4}};
    MstStage stage;
    for (int dan = 0; dan < static_cast<int>(layers.size()); ++dan) {
        const auto& [rows, cols, z0, x0] = layers[static_cast<std::size_t>(dan)];
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) PlaceTile(stage, dan, z0 + 2 * r, x0 + 2 * c);
        }
    }
    return BoardModel(stage);
}

// Argument 0: the heap above; 1: stage 200 of the built-in table; any other: a heap of that many tiles.
BoardModel BoardFor(const benchmark::State& state) {
    if (state.range(0) == 0) return DenseBoard();
    return state.range(0) == 1 ? LastStage() : HeapOf(static_cast<int>(state.range(0)));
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

// One step of the search for a clearable deal, as the Game scene runs it once a frame while the board
// waits, on a stage of the built-in table (a new search begins whenever one ends).
void BM_FaceSearchStep(benchmark::State& state) {
    std::optional<MstStage> stage = StageData::Read(static_cast<int>(state.range(0)));
    if (!stage) {
        state.SkipWithError("no such stage");
        return;
    }
    BoardModel board(*stage);
    eng::Random shuffle(1), pick(2);
    auto search = std::make_unique<FaceSearch>(board, shuffle, pick);
    FaceSearch::Status status = search->Start();
    for (auto _ : state) {
        if (status != FaceSearch::Status::Running) {
            search = std::make_unique<FaceSearch>(board, shuffle, pick);
            status = search->Start();
        } else {
            status = search->Step();
        }
    }
}

}  // namespace

BENCHMARK(BM_FaceSearchStep)->Arg(148)->Arg(162)->Arg(198)->Unit(benchmark::kMicrosecond);

// Argument 0: the heap above; 1: stage 200 of the built-in table; 36, 72, 136, 200: heaps of that size.
BENCHMARK(BM_DealAndSimulateGrid)
    ->Arg(0)
    ->Arg(1)
    ->Arg(36)
    ->Arg(72)
    ->Arg(136)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealAndSimulateCompact)
    ->Arg(0)
    ->Arg(1)
    ->Arg(36)
    ->Arg(72)
    ->Arg(136)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
