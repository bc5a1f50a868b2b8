// The stage design tool: designs the built-in stage table and the editor's templates, checks every
// figure they must meet, measures how often random deals are cleared, and writes the text resources.
//
//   stagedesign generate <folder>   design, check and write StageData.txt and PresetData.txt
//   stagedesign check <folder>      check the files in the folder and print the per-stage table
//   stagedesign show <folder> <n>   draw stage n layer by layer
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "DealOdds.h"
#include "StageDesigner.h"
#include "StageFigures.h"
#include "board/StageListText.h"

namespace {

// Deals sampled per stage by the check command; generate prints the share the designer already
// measured.
constexpr int TableDeals = 4000;

// Binary mode keeps line endings as stored. A file that cannot be opened gives empty text, not an
// error.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // A failed open leaves the stream in a failed state, so this one test covers opening as well
    // as writing.
    return static_cast<bool>(file);
}

void PrintHeader() {
    // The widths must match those in PrintRow. The p column is 7 wide here and 6 plus the per cent
    // sign there.
    std::printf("%5s %6s %5s %6s %6s %4s %4s %4s %16s %7s %9s  %s\n", "stage", "design", "tiles", "layers",
                "hidden", "time", "dust", "", "limit/3/2 (s)", "p", "attempts", "shape");
}

// The share is a fraction, so 0.25 prints as 25.0%.
void PrintRow(int n, const MstStage& stage, double share, const std::string& shape) {
    StageFigures::Counts c = StageFigures::CountsOf(stage);
    char clock[32];
    if (stage.maxTime > 0) {
        // A typical entry such as 340/163/95 takes 10 characters; snprintf cuts off anything
        // beyond the buffer.
        std::snprintf(clock, sizeof clock, "%d/%d/%d", stage.maxTime, stage.star3Time, stage.star2Time);
    } else {
        std::snprintf(clock, sizeof clock, "none");
    }
    std::printf("%5d %6d %5d %6d %6d %4d %4d %4s %16s %6.1f%% %9.1f  %s\n", n, stage.stageNumber, c.tiles,
                c.layers, c.hidden, c.timeTiles, c.dustTiles, "", clock, share * 100.0,
                DealOdds::ExpectedAttempts(share), shape.c_str());
}

// The result serves as the exit code: 0 without problems, 1 with some. Usage, lookup and write
// failures return 2 instead.
int Report(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::printf("PROBLEM %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

// Needs at least one share, since the mean divides by their number. On a tie the earlier stage is
// named, because the comparison is strict.
void PrintSummary(const std::vector<double>& shares) {
    double lowest = 1.0, sum = 0.0;
    int lowestStage = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        sum += shares[i];
        if (shares[i] < lowest) {
            lowest = shares[i];
            lowestStage = static_cast<int>(i) + 1;
        }
    }
    std::printf("lowest p %.1f%% (stage %d, %.1f attempts expected), mean p %.1f%%\n", lowest * 100.0,
                lowestStage, DealOdds::ExpectedAttempts(lowest),
                sum / static_cast<double>(shares.size()) * 100.0);
}

// Problems do not stop the writing: the files are still produced, the problems are listed
// afterwards and the exit code is 1.
int Generate(const std::string& folder) {
    std::vector<DesignedStage> stages = StageDesigner::DesignStages();
    std::vector<std::string> entries;
    std::vector<double> shares;
    PrintHeader();
    for (const DesignedStage& d : stages) {
        // The checks below get this same text, so they judge what goes into the file rather than
        // the designer's objects.
        entries.push_back(d.stage.ToStageText());
        shares.push_back(d.clearShare);
        PrintRow(d.plan.stage, d.stage, d.clearShare, d.shapeName + (d.rules.empty() ? "" : " " + d.rules));
    }
    PrintSummary(shares);
    std::vector<std::string> presets;
    for (const MstStage& p : StageDesigner::DesignPresets()) presets.push_back(StageDesigner::PresetText(p));
    std::vector<std::string> problems = StageFigures::CheckStages(entries);
    std::vector<std::string> presetProblems = StageFigures::CheckPresets(presets);
    problems.insert(problems.end(), presetProblems.begin(), presetProblems.end());
    for (size_t i = 0; i < shares.size(); ++i) {
        // The floor is one cleared deal in twenty; exactly 5 % passes.
        if (shares[i] < 0.05) problems.push_back("stage " + std::to_string(i + 1) + ": p below 5 %");
    }
    // The stage file goes first. If it fails, the template file is not attempted; if the second
    // fails, the first has already been replaced.
    if (!WriteFile(folder + "/StageData.txt", StageListText::Join(entries)) ||
        !WriteFile(folder + "/PresetData.txt", StageListText::Join(presets))) {
        std::printf("cannot write into %s\n", folder.c_str());
        return 2;
    }
    std::printf("wrote %zu stages and %zu templates into %s\n", entries.size(), presets.size(),
                folder.c_str());
    return Report(problems);
}

// Works from the files alone and measures the clear shares anew, so it can judge files edited
// since they were generated. The plan is not at hand, so the shape column stays empty.
int Check(const std::string& folder) {
    std::vector<std::string> entries = StageListText::Split(ReadFile(folder + "/StageData.txt"));
    std::vector<std::string> presets = StageListText::Split(ReadFile(folder + "/PresetData.txt"));
    std::vector<std::string> problems = StageFigures::CheckStages(entries);
    std::vector<std::string> presetProblems = StageFigures::CheckPresets(presets);
    problems.insert(problems.end(), presetProblems.begin(), presetProblems.end());
    std::vector<double> shares;
    PrintHeader();
    for (size_t i = 0; i < entries.size(); ++i) {
        std::optional<MstStage> stage = MstStage::TryParse(entries[i]);
        // An entry that does not parse gets no row and no share, but CheckStages above has
        // received it along with the rest.
        if (!stage) continue;
        double share = DealOdds::ClearShare(*stage, TableDeals, 7);
        shares.push_back(share);
        if (share < 0.05) problems.push_back("stage " + std::to_string(i + 1) + ": p below 5 %");
        PrintRow(static_cast<int>(i) + 1, *stage, share, "");
    }
    // With no parsed stage there is nothing to average, and the problems are still reported.
    if (!shares.empty()) PrintSummary(shares);
    return Report(problems);
}

int Show(const std::string& folder, int n) {
    std::vector<std::string> entries = StageListText::Split(ReadFile(folder + "/StageData.txt"));
    // Also catches a stage argument that is not a number, which atoi turns into 0, and any number
    // when the list is empty.
    if (n < 1 || n > static_cast<int>(entries.size())) {
        std::printf("no stage %d (1-%zu)\n", n, entries.size());
        return 2;
    }
    std::string error;
    std::optional<MstStage> stage = MstStage::TryParse(entries[static_cast<size_t>(n - 1)], &error);
    if (!stage) {
        std::printf("stage %d does not parse: %s\n", n, error.c_str());
        return 2;
    }
    // Layers are drawn from the bottom up, one character per cell, so a tile shows as a block of
    // two by two characters.
    for (int dan = 0; dan < stage->UsedLayerCount(); ++dan) {
        std::printf("layer %d\n", dan);
        for (int z = 0; z < 20; ++z) {
            for (int x = 0; x < 20; ++x) std::putchar(SlotData::CharFromType(stage->CellType(dan, z, x)));
            std::putchar('\n');
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    // The argument count must match exactly; a missing or extra word leads to the usage line.
    if (command == "generate" && argc == 3) return Generate(argv[2]);
    if (command == "check" && argc == 3) return Check(argv[2]);
    if (command == "show" && argc == 4) return Show(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: stagedesign generate|check <folder> | show <folder> <stage>\n");
    return 2;
}
