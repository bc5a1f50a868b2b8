// The winnability solver against one greedy simulated play, on the same positions: the opening deal of
// every built-in stage and 1 000 positions reached from those openings by random legal pairs (argument
// 1; argument 2: 6 000 other such positions, a wider look at the slow end, run once). Each
// position is timed on its own, single thread; the counters give the median, the 99th percentile and
// the worst time in milliseconds, the solver's figures over the greedy play's in the same run, and how
// the answers came out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "SolverTestBoards.h"
#include "board/CompactBoard.h"
#include "board/StageData.h"
#include "board/WinnabilitySolver.h"
#include "play/WinnabilityGuard.h"

namespace {

struct PositionSet {
    std::vector<BoardModel> boards;
};

// The openings, then `midGames` positions played from them with random legal pairs.
PositionSet MakePositions(int midGames, uint64_t seed) {
    PositionSet s;
    std::vector<MstStage> stages;
    for (int n = 1; n <= StageData::STAGE_MAX(); ++n) {
        if (auto stage = StageData::Read(n)) stages.push_back(*stage);
    }
    std::vector<BoardModel> openings;
    for (size_t i = 0; i < stages.size(); ++i)
        openings.push_back(solvertest::DealtOpening(stages[i], static_cast<uint64_t>(i + 1)));
    s.boards = openings;
    eng::Random play(seed);
    for (int k = 0; k < midGames && !openings.empty(); ++k) {
        BoardModel board = openings[static_cast<size_t>(k) % openings.size()];
        solvertest::PlayRandomPairs(board, play.Range(1, std::max(2, board.TileCount() / 2)), play);
        s.boards.push_back(std::move(board));
    }
    return s;
}

const PositionSet& Positions(int64_t set) {
    static const PositionSet standard = MakePositions(1000, 2026);
    if (set != 2) return standard;
    static const PositionSet wide = MakePositions(6000, 77);
    return wide;
}

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    auto index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

using Play = std::function<int(const BoardModel&)>;

// Times each play on every position once per benchmark iteration; keeps each position's fastest time
// per play, and the first play's answers.
std::vector<std::vector<double>> TimeEach(benchmark::State& state, const std::vector<Play>& plays,
                                          std::vector<int>& outcomes) {
    const std::vector<BoardModel>& boards = Positions(state.range(0)).boards;
    std::vector<std::vector<double>> best(plays.size(), std::vector<double>(boards.size(), 1e300));
    outcomes.assign(boards.size(), 0);
    for (auto _ : state) {
        for (size_t p = 0; p < plays.size(); ++p) {
            for (size_t i = 0; i < boards.size(); ++i) {
                auto start = std::chrono::steady_clock::now();
                int outcome = plays[p](boards[i]);
                std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
                best[p][i] = std::min(best[p][i], spent.count());
                if (p == 0) outcomes[i] = outcome;
            }
        }
    }
    state.counters["positions"] = static_cast<double>(boards.size());
    return best;
}

struct Figures {
    double p50, p99, worst;
};

Figures FiguresOf(const std::vector<double>& times) {
    return {Percentile(times, 0.50), Percentile(times, 0.99), *std::max_element(times.begin(), times.end())};
}

void Report(benchmark::State& state, const Figures& f) {
    state.counters["p50_ms"] = f.p50;
    state.counters["p99_ms"] = f.p99;
    state.counters["worst_ms"] = f.worst;
}

// One greedy simulated play from the position, as the deal's search plays it.
Play GreedyPlay() {
    auto shuffle = std::make_shared<eng::Random>(1);
    auto order = std::make_shared<std::vector<TilePair>>();
    return [shuffle, order](const BoardModel& board) {
        order->clear();
        CompactBoard compact(board);
        return static_cast<int>(
            compact.AutoClearCheck(board.Tiles(), board.HaiNamePieceList(), *shuffle, *order));
    };
}

// The solver's figures, its answers, and its figures over the greedy play's on the same positions.
void BM_WinnabilitySolver(benchmark::State& state) {
    WinnabilitySolver solver;
    std::vector<int> outcomes;
    Play solve = [&](const BoardModel& board) { return static_cast<int>(solver.Solve(board).verdict); };
    std::vector<std::vector<double>> times = TimeEach(state, {solve, GreedyPlay()}, outcomes);
    const Figures own = FiguresOf(times[0]), greedy = FiguresOf(times[1]);
    Report(state, own);
    state.counters["p50_over_greedy"] = own.p50 / greedy.p50;
    state.counters["p99_over_greedy"] = own.p99 / greedy.p99;
    state.counters["worst_over_greedy"] = own.worst / greedy.worst;
    auto count = [&](SolverResult::Verdict v) {
        return static_cast<double>(std::count(outcomes.begin(), outcomes.end(), static_cast<int>(v)));
    };
    state.counters["winnable"] = count(SolverResult::Verdict::Winnable);
    state.counters["unwinnable"] = count(SolverResult::Verdict::Unwinnable);
    state.counters["capped"] = count(SolverResult::Verdict::Capped);
}

// The solver as the game's guard asks it after an erase, with its node and time caps: the time a look
// takes within a frame, and how many answers the caps leave not known.
void BM_GuardLook(benchmark::State& state) {
    WinnabilitySolver::Limits limits;
    limits.maxNodes = WinnabilityGuard::NodeCap;
    limits.maxMilliseconds = WinnabilityGuard::TimeCapMilliseconds;
    WinnabilitySolver solver(limits);
    std::vector<int> outcomes;
    Play solve = [&](const BoardModel& board) { return static_cast<int>(solver.Solve(board).verdict); };
    std::vector<std::vector<double>> times = TimeEach(state, {solve, GreedyPlay()}, outcomes);
    const Figures own = FiguresOf(times[0]), greedy = FiguresOf(times[1]);
    Report(state, own);
    state.counters["worst_over_greedy"] = own.worst / greedy.worst;
    state.counters["capped"] = static_cast<double>(
        std::count(outcomes.begin(), outcomes.end(), static_cast<int>(SolverResult::Verdict::Capped)));
    state.counters["unwinnable"] = static_cast<double>(
        std::count(outcomes.begin(), outcomes.end(), static_cast<int>(SolverResult::Verdict::Unwinnable)));
}

void BM_GreedySimulation(benchmark::State& state) {
    std::vector<int> outcomes;
    Report(state, FiguresOf(TimeEach(state, {GreedyPlay()}, outcomes)[0]));
    state.counters["cleared"] = static_cast<double>(std::count(outcomes.begin(), outcomes.end(), 1));
}

}  // namespace

BENCHMARK(BM_GreedySimulation)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinnabilitySolver)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinnabilitySolver)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardLook)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardLook)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
