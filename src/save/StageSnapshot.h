#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The board of a stage in play as the save keeps it, so that a game that was killed or dropped by the
// phone takes the stage up again where it stood. It is one preference key, written whole on each change,
// so the store always holds either the previous board or the new one; a text that does not read back
// exactly (wrong version, bad checksum, cut short) is dropped instead of being acted on.
class StageSnapshot {
  public:
    // One tile in board order: its face (the face's value, -1 for none), whether it is still on the
    // board and whether its face is covered.
    struct Tile {
        int face = -1;
        bool onBoard = true;
        bool hidden = false;
        bool operator==(const Tile&) const = default;
    };

    int stage = 0;
    // A fingerprint of the stage's layout and times, so a board from another stage table is not restored.
    std::uint64_t layout = 0;
    // The clock: the time left (-1 without a limit), whether it was running when written, the seconds
    // played and the stars the time still holds.
    float timeLeft = -1.f;
    bool clockRunning = false;
    float playedSeconds = 0.f;
    std::array<bool, 3> starsHeld{true, true, true};
    // Pairs erased so far (the time tiles' faces follow it), tiles erased, and the selected tile or -1.
    int eraseCount = 0;
    int deleteBlock = 0;
    int selected = -1;
    // Items in effect: the hint's and the stop's seconds left.
    float hintLeft = 0.f;
    float stopLeft = 0.f;
    // Dust runs under way over the board.
    int dustRuns = 0;
    // Items used (shuffle, hint, stop) and continues taken (shuffle, 10 s, 30 s), for the stage's report.
    std::array<int, 6> uses{};
    std::vector<Tile> tiles;
    // The order of pairs the deal proved the board clearable with (tile indices), as far as it is kept.
    std::vector<std::pair<int, int>> solution;

    bool operator==(const StageSnapshot&) const = default;

    // The stored board, or nothing (a text that does not read is dropped with a log line).
    static std::optional<StageSnapshot> Load();
    // Writes the board; with `durable` the store is also flushed to the disk.
    static void Store(const StageSnapshot& snapshot, bool durable);
    static void Clear();
    static bool Exists();

    std::string Encode() const;
    // Nothing for a text that is not a whole board of this version.
    static std::optional<StageSnapshot> Decode(std::string_view text);
    // A 64-bit FNV-1a hash, the fingerprint of stage texts and the checksum of the stored text.
    static std::uint64_t Hash(std::string_view text);

    static constexpr std::string_view Key = "StageSnapshot";
};
