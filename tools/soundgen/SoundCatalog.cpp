/*
 * Ties each sound name to its kind, its recipe, its output path and its place in the pool listing.
 * Render looks a name up, synthesises it and passes it through Mastering, with separate routes for
 * music and for the other sounds. The listing is built from the same All() table and FileOf() that
 * the command-line program uses to write the files, so the two agree on names and paths.
 */
#include "SoundCatalog.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "EffectSounds.h"
#include "MusicTracks.h"

namespace soundgen {
namespace {

using Recipe = std::function<Signal()>;

// Built on the first call and shared afterwards; initialisation of a local static is thread-safe,
// which matters because sounds are rendered from several threads. The keys must match the names in
// All(). Music is absent because Render handles it before looking here.
const std::map<std::string_view, Recipe>& EffectRecipes() {
    static const std::map<std::string_view, Recipe> recipes = {
        {"ME_failed", EffectSounds::FailedJingle},
        {"ME_keyrock", EffectSounds::UnlockJingle},
        {"ME_success", EffectSounds::SuccessJingle},
        {"SE_blockerase", EffectSounds::PairErase},
        {"SE_blockselect", EffectSounds::TileSelect},
        {"SE_bt", EffectSounds::ButtonTap},
        {"SE_btcancel", EffectSounds::ButtonCancel},
        {"SE_gimmickbucket", EffectSounds::BucketPenalty},
        {"SE_gimmickcurtain", EffectSounds::CurtainFlip},
        {"SE_gimmickdust", EffectSounds::DustRunner},
        {"SE_gimmickdust_2", EffectSounds::DustPuff},
        {"SE_haiset1", [] { return EffectSounds::TileSet(0); }},
        {"SE_haiset2", [] { return EffectSounds::TileSet(1); }},
        {"SE_itemhint1", EffectSounds::HintStart},
        {"SE_itemhint2", EffectSounds::HintFound},
        {"SE_itempause", EffectSounds::ClockStop},
        {"SE_itemshuffle", EffectSounds::Shuffle},
        {"SE_resultstar", EffectSounds::ResultStar},
        {"SE_start", EffectSounds::StageStart},
        {"SE_continue", EffectSounds::ContinueGranted},
        {"SE_timecountdown1", EffectSounds::CountdownBeep},
        {"SE_timecountdown2", EffectSounds::TimeUpBeep},
    };
    return recipes;
}

// Appends one named JSON array. With music true it takes only the Music entries; with false it
// takes all other kinds, so jingles and taps land beside the effects. Names go in unescaped and
// must therefore hold no quotes or backslashes.
void AppendList(std::string& json, const char* key, bool music) {
    json += "\"";
    json += key;
    json += "\":[";
    bool first = true;
    for (const SoundEntry& entry : SoundCatalog::All()) {
        if ((entry.kind == SoundKind::Music) != music) continue;
        if (!first) json += ",";
        json += "\"" + std::string(entry.name) + "\"";
        first = false;
    }
    json += "]";
}

}  // namespace

// The order here is the order within the JSON lists. The names are views of string literals, so
// copies of an entry stay valid for the whole run.
const std::vector<SoundEntry>& SoundCatalog::All() {
    static const std::vector<SoundEntry> entries = {
        {"BGM_title", SoundKind::Music},          {"BGM_game", SoundKind::Music},
        {"ME_failed", SoundKind::Jingle},         {"ME_keyrock", SoundKind::Jingle},
        {"ME_success", SoundKind::Jingle},        {"SE_blockerase", SoundKind::Effect},
        {"SE_blockselect", SoundKind::Tap},       {"SE_bt", SoundKind::Tap},
        {"SE_btcancel", SoundKind::Tap},          {"SE_gimmickbucket", SoundKind::Effect},
        {"SE_gimmickcurtain", SoundKind::Effect}, {"SE_gimmickdust", SoundKind::Effect},
        {"SE_gimmickdust_2", SoundKind::Effect},  {"SE_haiset1", SoundKind::Tap},
        {"SE_haiset2", SoundKind::Tap},           {"SE_itemhint1", SoundKind::Effect},
        {"SE_itemhint2", SoundKind::Effect},      {"SE_itempause", SoundKind::Effect},
        {"SE_itemshuffle", SoundKind::Effect},    {"SE_resultstar", SoundKind::Effect},
        {"SE_start", SoundKind::Effect},          {"SE_continue", SoundKind::Effect},
        {"SE_timecountdown1", SoundKind::Tap},    {"SE_timecountdown2", SoundKind::Effect},
    };
    return entries;
}

// Music gives the channels its track function returns, finished as a loop; everything else gives
// one channel, finished according to its kind.
std::vector<Signal> SoundCatalog::Render(std::string_view name) {
    if (name == "BGM_title" || name == "BGM_game") {
        std::vector<Signal> channels = name == "BGM_title" ? MusicTracks::Title() : MusicTracks::Game();
        Mastering::FinishLoop(channels);
        return channels;
    }
    const auto& recipes = EffectRecipes();
    const auto recipe = recipes.find(name);
    // The lookup comes before any synthesis, so an unknown name fails at once.
    if (recipe == recipes.end()) throw std::invalid_argument("no such sound: " + std::string(name));
    SoundKind kind = SoundKind::Effect;
    // The recipe table holds no kind, so it is fetched from the entry of the same name.
    for (const SoundEntry& entry : All())
        if (entry.name == name) kind = entry.kind;
    Signal signal = recipe->second();
    Mastering::FinishEffect(signal, kind);
    return {signal};
}

std::string SoundCatalog::FileOf(std::string_view name) {
    return "Sound/" + std::string(name) + ".wav";
}

// The result starts {"bgm":["BGM_title","BGM_game"],"se":["ME_failed", and so on, then maps each
// name to its path, such as "Sound/SE_bt.wav".
std::string SoundCatalog::PoolJson() {
    std::string json = "{";
    AppendList(json, "bgm", true);
    json += ",";
    AppendList(json, "se", false);
    json += ",\"files\":{";
    bool first = true;
    for (const SoundEntry& entry : All()) {
        if (!first) json += ",";
        json += "\"" + std::string(entry.name) + "\":\"" + FileOf(entry.name) + "\"";
        first = false;
    }
    json += "}}\n";
    return json;
}

}  // namespace soundgen
