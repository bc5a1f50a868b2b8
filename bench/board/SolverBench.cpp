// The winnability solver against one greedy simulated play, on the same positions: the opening deal of
// every built-in stage and 1 000 positions reached from those openings by random legal pairs. Each
// position is timed on its own, single thread; the counters give the median, the 99th percentile and
// the worst time in milliseconds, and how the answers came out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "SolverTestBoards.h"
#include "board/CompactBoard.h"
#include "board/StageData.h"
#include "board/WinnabilitySolver.h"

namespace {

constexpr int MidGamePositions = 1000;

struct PositionSet {
    std::vector<BoardModel> boards;
};

const PositionSet& Positions() {
    static const PositionSet set = [] {
        PositionSet s;
        std::vector<MstStage> stages;
        for (int n = 1; n <= StageData::STAGE_MAX(); ++n) {
            if (auto stage = StageData::Read(n)) stages.push_back(*stage);
        }
        std::vector<BoardModel> openings;
        for (size_t i = 0; i < stages.size(); ++i)
            openings.push_back(solvertest::DealtOpening(stages[i], static_cast<uint64_t>(i + 1)));
        s.boards = openings;
        eng::Random play(2026);
        for (int k = 0; k < MidGamePositions && !openings.empty(); ++k) {
            BoardModel board = openings[static_cast<size_t>(k) % openings.size()];
            solvertest::PlayRandomPairs(board, play.Range(1, std::max(2, board.TileCount() / 2)), play);
            s.boards.push_back(std::move(board));
        }
        return s;
    }();
    return set;
}

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    auto index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

// Times `solve` on every position once per benchmark iteration; keeps each position's fastest time.
void TimeEach(benchmark::State& state, const std::function<int(const BoardModel&)>& solve,
              std::vector<int>& outcomes) {
    const std::vector<BoardModel>& boards = Positions().boards;
    std::vector<double> best(boards.size(), 1e300);
    outcomes.assign(boards.size(), 0);
    for (auto _ : state) {
        for (size_t i = 0; i < boards.size(); ++i) {
            auto start = std::chrono::steady_clock::now();
            outcomes[i] = solve(boards[i]);
            std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            best[i] = std::min(best[i], spent.count());
        }
    }
    state.counters["positions"] = static_cast<double>(boards.size());
    state.counters["p50_ms"] = Percentile(best, 0.50);
    state.counters["p99_ms"] = Percentile(best, 0.99);
    state.counters["worst_ms"] = *std::max_element(best.begin(), best.end());
}

void BM_WinnabilitySolver(benchmark::State& state) {
    WinnabilitySolver solver;
    std::vector<int> outcomes;
    TimeEach(
        state, [&](const BoardModel& board) { return static_cast<int>(solver.Solve(board).verdict); },
        outcomes);
    auto count = [&](SolverResult::Verdict v) {
        return static_cast<double>(std::count(outcomes.begin(), outcomes.end(), static_cast<int>(v)));
    };
    state.counters["winnable"] = count(SolverResult::Verdict::Winnable);
    state.counters["unwinnable"] = count(SolverResult::Verdict::Unwinnable);
    state.counters["capped"] = count(SolverResult::Verdict::Capped);
}

void BM_GreedySimulation(benchmark::State& state) {
    std::vector<TilePair> order;
    eng::Random shuffle(1);
    std::vector<int> outcomes;
    TimeEach(
        state,
        [&](const BoardModel& board) {
            order.clear();
            CompactBoard compact(board);
            return static_cast<int>(
                compact.AutoClearCheck(board.Tiles(), board.HaiNamePieceList(), shuffle, order));
        },
        outcomes);
    state.counters["cleared"] = static_cast<double>(std::count(outcomes.begin(), outcomes.end(), 1));
}

}  // namespace

BENCHMARK(BM_GreedySimulation)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinnabilitySolver)->Iterations(3)->Unit(benchmark::kMillisecond);
