/*
 * Converts between the one-line stage text and a grid of cells, and answers questions about those
 * cells. The text splits into fields at '_', the second field into layers at '#', and each layer
 * into rows at '.', with one character per cell. TryParse does the reading and the text
 * constructor wraps it, turning a failure into an empty stage that carries the error. ToStageText
 * writes the same format from the current cells, so changes made through SetCellType show up in
 * it.
 */
#include "board/MstStage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace {

// Returns at least one part, even for empty text, and keeps empty parts between separators. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// An integer field: optional surrounding blanks and sign, digits only, within int range.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects leftovers such as the "s" in "600s" as well as numbers too large for int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A missing field and an unreadable one both give the fallback, so bad times do not make a stage
// fail to parse.
int FieldOrDefault(const std::vector<std::string_view>& fields, size_t index, int fallback) {
    if (index >= fields.size()) return fallback;
    return ParseInt(fields[index]).value_or(fallback);
}

SlotGrid EmptyLayer(int dan) {
    SlotGrid grid;
    for (int z = 0; z < BoardSize::SlotSize; ++z) {
        for (int x = 0; x < BoardSize::SlotSize; ++x)
            grid[z][x] = SlotData(SlotData::SlotType::None, dan, z, x);
    }
    return grid;
}

std::string LayerError(int dan, const std::string& what) {
    return "layer " + std::to_string(dan) + ": " + what;
}

// Fills one layer from its text; an error text when the layer is not 20 rows of 20 cells.
std::string ParseLayer(std::string_view layerText, int dan, SlotGrid& grid) {
    // An empty layer text still splits into one empty row, so it is refused rather than read as a
    // blank layer.
    std::vector<std::string_view> rows = SplitOn(layerText, '.');
    if (rows.size() != static_cast<size_t>(BoardSize::SlotSize)) {
        return LayerError(dan, std::to_string(rows.size()) + " rows instead of 20");
    }
    for (int z = 0; z < BoardSize::SlotSize; ++z) {
        std::string_view row = rows[static_cast<size_t>(z)];
        if (row.size() != static_cast<size_t>(BoardSize::SlotSize)) {
            return LayerError(dan, "row " + std::to_string(z) + " has " + std::to_string(row.size()) +
                                       " cells instead of 20");
        }
        for (int x = 0; x < BoardSize::SlotSize; ++x) {
            grid[z][x] = SlotData(SlotData::TypeFromChar(row[static_cast<size_t>(x)]), dan, z, x);
        }
    }
    return {};
}

}  // namespace

MstStage::MstStage() {
    FillEmptyLayers();
}

MstStage::MstStage(std::string_view stageString) {
    std::string error;
    std::optional<MstStage> parsed = TryParse(stageString, &error);
    if (parsed) {
        *this = std::move(*parsed);
        return;
    }
    // The failed text and its error are kept, while the number and the times stay at their
    // defaults.
    FillEmptyLayers();
    originalString = std::string(stageString);
    parseError = error;
    eng::Log::Error("Error: ステージを読み込めません: " + error);
}

void MstStage::FillEmptyLayers() {
    slotArrayList.clear();
    for (int dan = 0; dan < BoardSize::DanSize; ++dan) slotArrayList.push_back(EmptyLayer(dan));
}

std::optional<MstStage> MstStage::TryParse(std::string_view stageString, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<MstStage> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::vector<std::string_view> fields = SplitOn(stageString, '_');
    // SplitOn never returns an empty list, so the first field can be read before the count is
    // checked.
    std::optional<int> number = ParseInt(fields[0]);
    if (!number)
        return fail("the design number \"" + std::string(fields[0].substr(0, 20)) + "\" is not an integer");
    if (fields.size() < 2) return fail("stage " + std::to_string(*number) + " has no layers");

    MstStage stage;
    // The default constructor has already added its empty layers; without this the parsed ones
    // would land behind them.
    stage.slotArrayList.clear();
    stage.originalString = std::string(stageString);
    stage.stageNumber = *number;
    std::vector<std::string_view> layers = SplitOn(fields[1], '#');
    for (int dan = 0; dan < BoardSize::DanSize; ++dan) {
        SlotGrid grid = EmptyLayer(dan);
        // Layers that the text leaves out stay empty, and layers beyond DanSize are not read.
        if (static_cast<size_t>(dan) < layers.size()) {
            std::string layerError = ParseLayer(layers[static_cast<size_t>(dan)], dan, grid);
            if (!layerError.empty()) return fail("stage " + std::to_string(*number) + ", " + layerError);
        }
        stage.slotArrayList.push_back(grid);
    }
    stage.maxTime = FieldOrDefault(fields, 2, defaultMaxTime);
    stage.star3Time = FieldOrDefault(fields, 3, defaultStar3Time);
    stage.star2Time = FieldOrDefault(fields, 4, defaultStar2Time);
    return stage;
}

SlotData::SlotType MstStage::CellType(int dan, int z, int x) const {
    // Reading outside the grid as empty lets FreeRule look past a tile's edges without its own
    // bounds checks.
    if (!BoardSize::InGrid(dan, z, x)) return SlotData::SlotType::None;
    return slotArrayList[static_cast<size_t>(dan)][z][x].slotType();
}

void MstStage::SetCellType(int dan, int z, int x, SlotData::SlotType type) {
    if (!BoardSize::InGrid(dan, z, x)) return;
    slotArrayList[static_cast<size_t>(dan)][z][x].SetSlotType(type);
}

int MstStage::StarsFor(float remainingTime) const {
    if (maxTime <= 0) return 3;
    // Fractions are dropped before comparing: with a threshold of 400, 399.9 seconds left count as
    // 399 and miss the third star.
    auto whole = static_cast<int>(std::trunc(remainingTime));
    if (whole >= star3Time) return 3;
    if (whole >= star2Time) return 2;
    return 1;
}

int MstStage::PieceCount() const {
    int count = 0;
    for (const SlotGrid& grid : slotArrayList) {
        for (const auto& row : grid) {
            for (const SlotData& cell : row) count += SlotData::IsPiece(cell.slotType()) ? 1 : 0;
        }
    }
    return count;
}

int MstStage::PieceCount(SlotData::SlotType type) const {
    int count = 0;
    for (const SlotGrid& grid : slotArrayList) {
        for (const auto& row : grid) {
            for (const SlotData& cell : row) count += cell.slotType() == type ? 1 : 0;
        }
    }
    return count;
}

int MstStage::UsedLayerCount() const {
    int used = 0;
    for (int dan = 0; dan < static_cast<int>(slotArrayList.size()); ++dan) {
        for (const auto& row : slotArrayList[static_cast<size_t>(dan)]) {
            for (const SlotData& cell : row) {
                // The scan runs upwards, so the highest filled layer has the last word and gaps
                // below it count: cells on layers 0 and 2 alone give 3. A blank stage gives 0.
                if (cell.slotType() != SlotData::SlotType::None) used = dan + 1;
            }
        }
    }
    return used;
}

std::string MstStage::ToStageText() const {
    std::string text = std::to_string(stageNumber) + "_";
    // A blank stage still writes one layer, because TryParse refuses a text without any.
    int layers = std::max(1, UsedLayerCount());
    for (int dan = 0; dan < layers; ++dan) {
        if (dan > 0) text += '#';
        for (int z = 0; z < BoardSize::SlotSize; ++z) {
            if (z > 0) text += '.';
            for (int x = 0; x < BoardSize::SlotSize; ++x) text += SlotData::CharFromType(CellType(dan, z, x));
        }
    }
    text += '_';
    // Without a limit the star times are not written, so reading the text back gives their
    // defaults.
    if (maxTime <= 0) return text + "-1";
    return text + std::to_string(maxTime) + "_" + std::to_string(star3Time) + "_" + std::to_string(star2Time);
}
