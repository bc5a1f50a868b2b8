/*
 * Searches for stage layouts that match a table of plans, and builds the flat templates besides.
 * The search first lists recipes (picture, stacking rules, number of layers) with their tile
 * counts, then for each plan filters and sorts them, rebuilds the layout, trims it, adds special
 * tiles and times, and measures how often its deals are cleared. Counters of pictures and rules
 * already used carry over from stage to stage, so the result for one plan depends on the plans
 * before it. Stage texts are written at the very end, after the last change to the times.
 */
#include "StageDesigner.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "DealOdds.h"
#include "LayerStacker.h"
#include "ShapeLibrary.h"

namespace {

using SlotType = SlotData::SlotType;

// Each set holds four rules because five layers need four steps above the bottom one. Order
// counts: when two sets give one picture the same tile count and height, AllCandidates keeps the
// earlier.
const std::vector<std::string>& RuleSets() {
    static const std::vector<std::string> rules = {"OOOO", "HOHO", "ROOO", "OROR", "CCCC", "HHHH", "AOOO",
                                                   "RRRR", "OHOH", "COCO", "AROO", "ARRR", "RROO", "HRHR"};
    return rules;
}

// Must give the same layout whenever it gets the same arguments, since AllCandidates records only
// the tile count and DesignStages builds the layout again from the recipe.
TileLayout BuildCandidate(const Shape& shape, const std::string& rules, int layers) {
    TileLayout layout;
    for (auto [z, x] : ShapeLibrary::Positions(shape)) layout.Place(0, z, x);
    LayerStacker::Stack(layout, rules, layers);
    return layout;
}

// A recipe rather than a finished layout. The shape pointer refers into ShapeLibrary::All(), which
// outlives it, and `rules` holds only the layers - 1 rules really applied.
struct Candidate {
    const Shape* shape;
    std::string rules;
    int layers;
    int tiles;
};

// Every picture and rule set, stacked 1 to 5 layers high; duplicates (same count and layers from
// the same picture) kept once.
std::vector<Candidate> AllCandidates() {
    std::vector<Candidate> all;
    for (const Shape& shape : ShapeLibrary::All()) {
        std::map<std::pair<int, int>, bool> seen;
        for (const std::string& rules : RuleSets()) {
            for (int layers = 1; layers <= 5; ++layers) {
                TileLayout layout = BuildCandidate(shape, rules, layers);
                // Stacking stops early when a rule finds no place for a tile; such a result is
                // lower than asked for and is passed over.
                if (layout.Layers() != layers) continue;
                if (seen[{layout.Count(), layers}]) continue;
                seen[{layout.Count(), layers}] = true;
                // "OROR" at three layers is stored as "OR". A flat layout applies no rule, so it
                // is stored with an empty string and survives only once per picture.
                all.push_back({&shape, layers == 1 ? "" : rules.substr(0, static_cast<size_t>(layers - 1)),
                               layers, layout.Count()});
            }
        }
    }
    return all;
}

// Tiles that can go without leaving another tile unsupported: nothing lies on them.
std::vector<int> Removable(const TileLayout& layout) {
    // The indices hold only until the layout changes, so TrimTo asks for a new list on each round.
    std::vector<int> list;
    for (int i = 0; i < layout.Count(); ++i) {
        if (!layout.HasTileAbove(i)) list.push_back(i);
    }
    return list;
}

// Upper layers first, from their outside in, so the top of a heap stays whole and centred.
int RemovalRank(const TilePos& t) {
    // The lowest rank goes first. Doubling puts a tile's centre (z + 1) and the board's centre
    // (10) in whole numbers; the two distances add up to 36 at most, so the 1000 per layer
    // outweighs them. On layer 1 a tile at row 4, column 7 ranks -1000 - 10 - 4 = -1014 and goes
    // before one at row 9, column 9 with -1000.
    return -t.dan * 1000 - std::abs(t.z * 2 + 2 - 20) - std::abs(t.x * 2 + 2 - 20);
}

void RemoveTiles(TileLayout& layout, std::vector<int> indices) {
    // Sorting the reversed range gives descending order. Taking the highest index first keeps the
    // smaller indices still to come pointing at the right tiles.
    std::sort(indices.rbegin(), indices.rend());
    for (int i : indices) layout.Remove(i);
}

// Advances the caller's state and returns its upper 24 bits, because the low bits of such a
// generator repeat after short cycles. The same seed gives the same sequence everywhere, as
// unsigned overflow wraps.
uint32_t NextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

}  // namespace

// Each round removes one or two tiles and then looks again, since a removal can uncover tiles
// below. A layout that starts with fewer tiles than wanted is left alone and yields false.
bool StageDesigner::TrimTo(TileLayout& layout, int tiles) {
    while (layout.Count() > tiles) {
        int excess = layout.Count() - tiles;
        std::vector<int> removable = Removable(layout);
        if (removable.empty()) return false;
        std::sort(removable.begin(), removable.end(), [&](int a, int b) {
            return RemovalRank(layout.Tiles()[static_cast<size_t>(a)]) <
                   RemovalRank(layout.Tiles()[static_cast<size_t>(b)]);
        });
        bool done = false;
        // With only one tile too many, taking a pair would undershoot the target.
        if (excess >= 2) {
            for (int i : removable) {
                int mirror = layout.MirrorOf(i);
                // Both halves must be free, or the removal would take the support from under a
                // tile; a mirror equal to i means the tile lies on the axis and has no partner.
                if (mirror >= 0 && mirror != i && !layout.HasTileAbove(mirror)) {
                    RemoveTiles(layout, {i, mirror});
                    done = true;
                    break;
                }
            }
        }
        if (!done) {
            // A tile on the mirror axis keeps the symmetry; otherwise any free tile.
            int chosen = removable.front();
            for (int i : removable) {
                if (layout.MirrorOf(i) == i) {
                    chosen = i;
                    break;
                }
            }
            RemoveTiles(layout, {chosen});
        }
    }
    return layout.Count() == tiles;
}

// Changes types only, never the number or place of tiles. The layout must not be empty, as the
// random pick is taken modulo its count.
void StageDesigner::PlaceGimmicks(TileLayout& layout, int hidden, int timeTiles, int dustTiles,
                                  uint32_t seed) {
    uint32_t state = seed * 2654435761u + 17u;
    // Picks random ordinary tiles, and turns the mirror tile too while at least two are wanted. An
    // odd count gets one single tile: 5 may become two pairs and a single. An even count skips
    // tiles without a usable partner until 5000 attempts have passed. After 10000 the rest stays
    // unplaced.
    auto turn = [&](int count, SlotType type) {
        int attempts = 0;
        while (count > 0 && attempts++ < 10000) {
            int i = static_cast<int>(NextRandom(state) % static_cast<uint32_t>(layout.Count()));
            TilePos& t = layout.MutableTiles()[static_cast<size_t>(i)];
            if (t.type != SlotType::Main) continue;
            int mirror = layout.MirrorOf(i);
            bool pairable = mirror >= 0 && mirror != i &&
                            layout.Tiles()[static_cast<size_t>(mirror)].type == SlotType::Main;
            if (count >= 2 && pairable) {
                t.type = type;
                layout.MutableTiles()[static_cast<size_t>(mirror)].type = type;
                count -= 2;
            } else if (count % 2 == 1 || attempts > 5000) {
                t.type = type;
                count -= 1;
            }
        }
    };
    // The three calls share one random state and convert only Main tiles, so no tile is turned
    // twice, and changing their order changes the layouts.
    turn(timeTiles, SlotType::Gim1);
    turn(dustTiles, SlotType::Gim2);
    turn(hidden, SlotType::Gim3);
}

TileLayout StageDesigner::FirstStage() {
    TileLayout layout;
    for (int z : {4, 7, 10, 13}) {
        layout.Place(0, z, 7);
        layout.Place(0, z, 11);
    }
    return layout;
}

std::vector<DesignedStage> StageDesigner::DesignStages() {
    std::vector<StagePlan> plans = StagePlan::Table();
    std::vector<Candidate> candidates = AllCandidates();
    std::map<std::string, int> used;       // how often each picture was used, for variety
    std::map<std::string, int> rulesUsed;  // and each way of stacking
    std::vector<DesignedStage> designed;
    std::string previousShape;
    for (StagePlan plan : plans) {
        DesignedStage best;
        // Lower than any real share, so even a layout that is never cleared replaces it; still
        // being negative after the search means nothing fitted.
        best.clearShare = -1.0;
        if (plan.stage == 1) {
            best.plan = plan;
            best.shapeName = "two columns";
            best.stage =
                FirstStage().ToStage(plan.designNumber, plan.maxTime, plan.star3Time, plan.star2Time);
            best.clearShare = DealOdds::ClearShare(best.stage, FinalDeals);
            designed.push_back(best);
            continue;
        }
        // Pictures of about the right size and depth, those used least first; when none of them is
        // cleared often enough, one layer less is allowed.
        for (int relax = 0; relax < 2 && best.clearShare < WantedShare; ++relax) {
            std::vector<const Candidate*> fitting;
            for (const Candidate& c : candidates) {
                if (c.layers < plan.minLayers - relax || c.layers > plan.maxLayers) continue;
                // Trimming can only take tiles away, so a candidate needs at least the planned
                // count. The surplus allowed is 6 or a sixth: 20 to 26 tiles for a plan of 20, 136
                // to 158 for one of 136.
                if (c.tiles < plan.tiles || c.tiles > plan.tiles + std::max(6, plan.tiles / 6)) continue;
                if (c.shape->name == previousShape) continue;
                fitting.push_back(&c);
            }
            std::stable_sort(fitting.begin(), fitting.end(), [&](const Candidate* a, const Candidate* b) {
                // One earlier use of a picture weighs as much as three of a rule string. Equal
                // scores go to the candidate with less to trim, then to the earlier one in the
                // list.
                int ua = used[a->shape->name] * 3 + rulesUsed[a->rules];
                int ub = used[b->shape->name] * 3 + rulesUsed[b->rules];
                if (ua != ub) return ua < ub;
                return a->tiles - plan.tiles < b->tiles - plan.tiles;
            });
            for (const Candidate* c : fitting) {
                TileLayout layout = BuildCandidate(*c->shape, c->rules, c->layers);
                // Trimming may clear away a whole upper layer, so the height is checked again.
                if (!TrimTo(layout, plan.tiles) || layout.Layers() < plan.minLayers - relax) continue;
                PlaceGimmicks(layout, plan.hidden, plan.timeTiles, plan.dustTiles,
                              static_cast<uint32_t>(plan.stage));
                // A fresh copy for each candidate, because the time limit depends on its number of
                // layers.
                StagePlan p = plan;
                if (!p.fixedRow) {
                    p.maxTime =
                        StagePlan::TimeFor(p.tiles, layout.Layers(), p.hidden, p.timeTiles, p.dustTiles);
                    // Spreads the star thresholds over 0.00 to 0.99 without randomness: stage 36
                    // gives 1332 % 100 = 32, so 0.32.
                    StagePlan::SetStars(p, (plan.stage * 37 % 100) / 100.0);
                }
                MstStage stage = layout.ToStage(p.designNumber, p.maxTime, p.star3Time, p.star2Time);
                double share = DealOdds::ClearShare(stage, TrialDeals, static_cast<uint64_t>(plan.stage));
                if (share > best.clearShare) best = {p, c->shape->name, c->rules, stage, share};
                if (share >= WantedShare) break;
            }
        }
        if (best.clearShare < 0) {
            best.plan = plan;
            best.shapeName = "(none fits)";
        } else {
            // Measured anew over more deals than in the search, so the share reported may end up
            // below WantedShare.
            best.clearShare = DealOdds::ClearShare(best.stage, FinalDeals, 7);
            ++used[best.shapeName];
            ++rulesUsed[best.rules];
            previousShape = best.shapeName;
        }
        designed.push_back(best);
    }
    // The longest stage gets the table's longest limit.
    DesignedStage* longest = nullptr;
    for (DesignedStage& d : designed) {
        // Rows with fixed values are left out, and among equal limits the latest stage wins.
        if (!d.plan.fixedRow && (!longest || d.plan.maxTime >= longest->plan.maxTime)) longest = &d;
    }
    if (longest && longest->plan.maxTime < 392) {
        longest->plan.maxTime = 392;
        StagePlan::SetStars(longest->plan, 0.5);
        // The stage carries its own copy of the times, so it must follow the plan before the text
        // is made below.
        longest->stage.maxTime = longest->plan.maxTime;
        longest->stage.star3Time = longest->plan.star3Time;
        longest->stage.star2Time = longest->plan.star2Time;
    }
    for (DesignedStage& d : designed) d.stage.originalString = d.stage.ToStageText();
    return designed;
}

std::string StageDesigner::PresetText(const MstStage& stage) {
    std::string text = stage.ToStageText();
    // Finds the second underscore, which ends the layers; the first ends the design number.
    size_t layersEnd = text.find('_', text.find('_') + 1);
    return text.substr(0, layersEnd + 1);
}

std::vector<MstStage> StageDesigner::DesignPresets() {
    std::vector<MstStage> presets;
    auto add = [&](const TileLayout& layout) {
        // The number comes from the templates already added, so the order of the add calls is the
        // numbering.
        MstStage stage = layout.ToStage(static_cast<int>(presets.size()) + 1, MstStage::defaultMaxTime,
                                        MstStage::defaultStar3Time, MstStage::defaultStar2Time);
        presets.push_back(stage);
    };
    auto flat = [&](const Shape& shape) {
        TileLayout layout;
        for (auto [z, x] : ShapeLibrary::Positions(shape)) layout.Place(0, z, x);
        return layout;
    };
    // Template 1: a small three-step pyramid (9 + 4 + 1 tiles).
    TileLayout pyramid = flat({"block", {"###", "###", "###"}});
    LayerStacker::Stack(pyramid, "OO", 3);
    add(pyramid);
    add(flat({"honeycomb", {"###", "####", "###", "####", "###"}}));
    const std::vector<Shape>& shapes = ShapeLibrary::All();
    auto named = [&](const std::string& name) {
        for (const Shape& s : shapes) {
            if (s.name == name) return s;
        }
        // An unknown name yields the library's first picture, "block 2x2".
        return shapes.front();
    };
    add(flat(named("star")));
    // These 36 names become templates 4 to 39; with the three before and the oval after they make
    // the 40 that StageFigures::CheckPresets expects.
    const char* middle[] = {
        "plus",     "small ring", "small diamond", "heart",         "letter T", "letter H",
        "letter X", "letter O",   "letter U",      "small hexagon", "diamond",  "cross",
        "rabbit",   "flower",     "letter A",      "letter Y",      "letter M", "letter W",
        "ring",     "bow tie",    "cat",           "frog",          "owl",      "bell",
        "crown",    "tree",       "mushroom",      "bird",          "fish",     "key",
        "crab",     "round",      "whale",         "hexagon",       "ship",     "turtle"};
    for (const char* name : middle) add(flat(named(name)));
    add(flat({"big oval",
              {"########", "#########", "##########", "##########", "##########", "##########", "##########",
               "#########", "########"}}));
    return presets;
}
