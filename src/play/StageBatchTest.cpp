/*
 * Deals each stage of a range again and again with the face search and records how many attempts
 * each deal took. Run reads a stage, lets DealOnce search it on a fresh board, and hands the count
 * to StageDebugger, which decides when the stage has enough deals. Failures are counted and do not
 * stop the run.
 */
#include "play/StageBatchTest.h"

#include <chrono>
#include <string>

#include "board/BoardModel.h"
#include "board/FaceSearch.h"
#include "board/StageData.h"
#include "engine/core/Random.h"
#include "engine/data/DataFolder.h"
#include "play/DeveloperStageFiles.h"
#include "play/StageDebugger.h"

namespace {

// One deal of a stage searched to its end; the attempts it took, or -1 when it could not be dealt.
int DealOnce(const MstStage& stage, eng::Random& shuffleRandom, eng::Random& pickRandom) {
    BoardModel model(stage);
    FaceSearch search(model, shuffleRandom, pickRandom);
    FaceSearch::Status status = search.Start();
    while (status == FaceSearch::Status::Running) status = search.Step();
    if (status == FaceSearch::Status::NotDealt) return -1;
    return search.ThinkCount();
}

}  // namespace

int StageBatchTest::Run(int from, int to, bool developerFiles, uint64_t seed) {
    return Run(from, to, developerFiles, seed, eng::DataFolder(), stdout);
}

int StageBatchTest::Run(int from, int to, bool developerFiles, uint64_t seed,
                        const std::filesystem::path& dataFolder, std::FILE* out) {
    const auto started = std::chrono::steady_clock::now();
    const DeveloperStageFiles files(dataFolder);
    if (developerFiles) {
        for (const DeveloperStageFiles::Message& message : files.ReadAll())
            std::fprintf(out, "%s\n", message.text.c_str());
    }
    std::filesystem::create_directories(files.RelevancePath().parent_path());
    const std::string path = files.RelevancePath().string();
    // Both generators run on through all stages, so a stage's deals depend on the ones before it:
    // testing stage 5 alone differs from reaching it in 1 to 10, even with the same seed.
    eng::Random shuffleRandom(seed);
    eng::Random pickRandom(seed + 1);
    int failures = 0;
    for (int number = from; number <= to; ++number) {
        std::optional<MstStage> stage = StageData::Read(number);
        if (!stage) {
            std::fprintf(out, "stage %d/%d: cannot be read\n", number, to);
            ++failures;
            continue;
        }
        StageDebugger debugger;
        std::string counts;
        bool again = true;
        // Ends in two ways: RecordDeal returns false when it wants no more, or a failed deal
        // breaks out with again still true, which the check below takes as the failure.
        while (again) {
            const int thinkCount = DealOnce(*stage, shuffleRandom, pickRandom);
            if (thinkCount < 0) break;
            counts += " " + std::to_string(thinkCount);
            again = debugger.RecordDeal(number, thinkCount, path);
        }
        if (again) {
            std::fprintf(out, "stage %d/%d: cannot be dealt\n", number, to);
            ++failures;
            continue;
        }
        std::fprintf(out, "stage %d/%d:%s\n", number, to, counts.c_str());
        // Brings each stage's line out at once, even when the output is buffered.
        std::fflush(out);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(out, "batch test of stages %d-%d written to %s in %.2f s\n", from, to, path.c_str(),
                 seconds);
    // An empty range, with from above to, tests nothing and returns 0.
    return failures == 0 ? 0 : 1;
}
