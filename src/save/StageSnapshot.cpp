/*
 * Turns a board in play into one line of text and back, and keeps that line under a single
 * preference key. Encode joins the fields with bars and ends with a checksum; Decode verifies the
 * checksum, then the field count and version, then every field, and gives back a snapshot only if
 * all of them pass. Store and Load wrap these two around the preference store. Load clears a text
 * that Decode refuses, while Exists looks only at the key, so Load can still come back empty after
 * Exists said true.
 */
#include "save/StageSnapshot.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/data/Prefs.h"

namespace {

constexpr std::string_view Version = "B1";
// The version, fifteen values and the checksum. A field added to Encode changes this count and the
// indices in Decode.
constexpr int FieldCount = 17;
// Faces run from -1 (none) to the last gimmick face.
constexpr int LowestFace = -1;
constexpr int HighestFace = 51;
// The two flags are bits of one number: a tile that is on the board and hidden is written as 3,
// and one with neither as 0.
constexpr int OnBoardFlag = 1;
constexpr int HiddenFlag = 2;

// Keeps empty pieces, so "a||b" gives three parts and an empty text gives one. Decode relies on
// this, as an empty solution must still hold its place among the fields. The parts are views into
// the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return parts;
        at = next + 1;
    }
}

// Succeeds only when the whole text is one number in range; "12x" fails. The value may already
// have been changed on failure, so callers discard it.
template <typename Number>
bool Parse(std::string_view text, Number& value, int base = 10) {
    const char* end = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<Number>) {
        // The web build's C++ library has no floating-point from_chars. strtod takes more than plain
        // decimals (spaces, a sign, hex, "inf"), so those are refused before it sees the text.
        char copy[64];
        // The view has no terminator, which strtod needs, so the text is copied. At most 63
        // characters fit beside the terminator.
        if (text.empty() || text.size() >= sizeof copy) return false;
        if (text.find_first_not_of("0123456789.-eE") != std::string_view::npos) return false;
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        char* stop = nullptr;
        errno = 0;
        const double parsed = std::strtod(copy, &stop);
        if (stop != copy + text.size() || errno == ERANGE || !std::isfinite(parsed)) return false;
        // Checked before the cast, since converting a double beyond the target's range is
        // undefined behaviour.
        if (std::fabs(parsed) > static_cast<double>(std::numeric_limits<Number>::max())) return false;
        value = static_cast<Number>(parsed);
        return true;
    } else {
        result = std::from_chars(text.data(), end, value, base);
    }
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool ParseFlag(std::string_view text, bool& value) {
    if (text != "0" && text != "1") return false;
    value = text == "1";
    return true;
}

// Four decimals are kept, so a time comes back rounded: 12.34567 is stored as 12.3457.
std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
    return text;
}

std::string Hex(std::uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Reads entries such as "12.1", face 12 on the board and not hidden. An empty text is let through
// here with no tiles, and Decode then refuses the empty board.
bool ParseTiles(std::string_view text, std::vector<StageSnapshot::Tile>& tiles) {
    if (text.empty()) return true;
    for (std::string_view entry : Split(text, ',')) {
        const std::size_t dot = entry.find('.');
        if (dot == std::string_view::npos) return false;
        StageSnapshot::Tile tile;
        int flags = 0;
        if (!Parse(entry.substr(0, dot), tile.face) || !Parse(entry.substr(dot + 1), flags)) return false;
        if (tile.face < LowestFace || tile.face > HighestFace || flags < 0 || flags > 3) return false;
        tile.onBoard = (flags & OnBoardFlag) != 0;
        tile.hidden = (flags & HiddenFlag) != 0;
        tiles.push_back(tile);
    }
    return true;
}

// Each pair names two different tiles by their index in the board. With 4 tiles "0.3" passes,
// while "0.4" and "2.2" are refused. An empty solution is valid and returns early, because Split
// would yield one empty entry without a dot.
bool ParseSolution(std::string_view text, int tileCount, std::vector<std::pair<int, int>>& solution) {
    if (text.empty()) return true;
    for (std::string_view entry : Split(text, ',')) {
        const std::size_t dot = entry.find('.');
        int first = 0, second = 0;
        if (dot == std::string_view::npos || !Parse(entry.substr(0, dot), first) ||
            !Parse(entry.substr(dot + 1), second))
            return false;
        if (first < 0 || second < 0 || first >= tileCount || second >= tileCount || first == second)
            return false;
        solution.emplace_back(first, second);
    }
    return true;
}

bool ParseUses(std::string_view text, std::array<int, 6>& uses) {
    const std::vector<std::string_view> parts = Split(text, ',');
    // Exactly one number for each slot of the array, so a shorter or longer list is refused
    // instead of being filled up or cut.
    if (parts.size() != uses.size()) return false;
    for (std::size_t i = 0; i < uses.size(); ++i)
        if (!Parse(parts[i], uses[i]) || uses[i] < 0) return false;
    return true;
}

// One character for each star, without separators: "101" means the first and third are held.
bool ParseStars(std::string_view text, std::array<bool, 3>& stars) {
    if (text.size() != stars.size()) return false;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (!ParseFlag(text.substr(i, 1), stars[i])) return false;
    return true;
}

}  // namespace

// The 64-bit FNV-1a hash. Its result is stored with each board, so changing it makes the boards
// already kept unreadable. Reading the bytes as unsigned char keeps the hash the same whether or
// not plain char is signed.
std::uint64_t StageSnapshot::Hash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// "B1|stage|layout|time|running|played|stars|erases|erased|selected|hint|stop|dust|uses|tiles|solution|
// checksum", the tiles as "face.flags" in board order, the solution's pairs as "first.second", the checksum
// over everything before it.
std::string StageSnapshot::Encode() const {
    std::string text(Version);
    // The bar goes before each field, so the text never ends in a separator while it is being
    // built.
    auto add = [&text](const std::string& field) { text += "|" + field; };
    add(std::to_string(stage));
    add(Hex(layout));
    add(Seconds(timeLeft));
    add(clockRunning ? "1" : "0");
    add(Seconds(playedSeconds));
    std::string stars;
    for (bool held : starsHeld) stars += held ? '1' : '0';
    add(stars);
    add(std::to_string(eraseCount));
    add(std::to_string(deleteBlock));
    add(std::to_string(selected));
    add(Seconds(hintLeft));
    add(Seconds(stopLeft));
    add(std::to_string(dustRuns));
    std::string used;
    for (std::size_t i = 0; i < uses.size(); ++i) used += (i ? "," : "") + std::to_string(uses[i]);
    add(used);
    std::string board;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int flags = (tiles[i].onBoard ? OnBoardFlag : 0) | (tiles[i].hidden ? HiddenFlag : 0);
        board += (i ? "," : "") + std::to_string(tiles[i].face) + "." + std::to_string(flags);
    }
    add(board);
    std::string pairs;
    for (std::size_t i = 0; i < solution.size(); ++i)
        pairs +=
            (i ? "," : "") + std::to_string(solution[i].first) + "." + std::to_string(solution[i].second);
    add(pairs);
    // The hash is taken before add appends the last bar, so it covers the text up to but not
    // including that bar. Decode cuts at the same place.
    add(Hex(Hash(text)));
    return text;
}

std::optional<StageSnapshot> StageSnapshot::Decode(std::string_view text) {
    // The last bar separates the checksum from the text it covers, so damage is found before any
    // field is read.
    const std::size_t last = text.rfind('|');
    if (last == std::string_view::npos) return std::nullopt;
    std::uint64_t checksum = 0;
    if (!Parse(text.substr(last + 1), checksum, 16) || checksum != Hash(text.substr(0, last)))
        return std::nullopt;
    const std::vector<std::string_view> f = Split(text, '|');
    if (f.size() != FieldCount || f[0] != Version) return std::nullopt;
    StageSnapshot s;
    // The order matters: the solution is checked against the number of tiles, so the tiles must be
    // read first. The chain stops at the first field that fails.
    const bool read = Parse(f[1], s.stage) && Parse(f[2], s.layout, 16) && Parse(f[3], s.timeLeft) &&
                      ParseFlag(f[4], s.clockRunning) && Parse(f[5], s.playedSeconds) &&
                      ParseStars(f[6], s.starsHeld) && Parse(f[7], s.eraseCount) &&
                      Parse(f[8], s.deleteBlock) && Parse(f[9], s.selected) && Parse(f[10], s.hintLeft) &&
                      Parse(f[11], s.stopLeft) && Parse(f[12], s.dustRuns) && ParseUses(f[13], s.uses) &&
                      ParseTiles(f[14], s.tiles) &&
                      ParseSolution(f[15], static_cast<int>(s.tiles.size()), s.solution);
    // Limits the parsers do not check themselves. The selected index may be -1 or any index into
    // the tiles, so with 4 tiles it runs from -1 to 3.
    if (!read || s.stage < 1 || s.eraseCount < 0 || s.deleteBlock < 0 || s.dustRuns < 0 || s.hintLeft < 0.f ||
        s.stopLeft < 0.f || s.playedSeconds < 0.f || s.tiles.empty() || s.selected < -1 ||
        s.selected >= static_cast<int>(s.tiles.size()))
        return std::nullopt;
    return s;
}

std::optional<StageSnapshot> StageSnapshot::Load() {
    eng::Prefs& store = eng::Prefs::Current();
    if (!store.HasKey(Key)) return std::nullopt;
    std::optional<StageSnapshot> snapshot = Decode(store.GetString(Key));
    // Clearing the key here keeps Exists from reporting the same unreadable board again.
    if (!snapshot) {
        eng::Log::Warning("Resume: the kept board does not read; it is dropped");
        Clear();
    }
    return snapshot;
}

// There is one key, so each call replaces the board kept before. Without durable the text is set
// but no flush is requested here.
void StageSnapshot::Store(const StageSnapshot& snapshot, bool durable) {
    eng::Prefs& store = eng::Prefs::Current();
    store.SetString(Key, snapshot.Encode());
    if (durable) store.Flush();
}

void StageSnapshot::Clear() {
    eng::Prefs& store = eng::Prefs::Current();
    // Returning early spares a flush when no board is kept.
    if (!store.HasKey(Key)) return;
    store.DeleteKey(Key);
    store.Flush();
}

bool StageSnapshot::Exists() {
    return eng::Prefs::Current().HasKey(Key);
}
