/*
 * Checks that a stage snapshot survives the trip to text and back, that bad text is refused, and
 * that the preferences hold a single saved board. The tests start from one mid-play snapshot,
 * encode it, and either decode it unchanged or spoil it first. Damage is made on two levels: to
 * the finished text, which breaks its checksum, and to the values before encoding, which leaves
 * the checksum good. The storage test goes through the process-wide current preferences, which the
 * fixture replaces with an in-memory store before each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "save/StageSnapshot.h"

namespace {

// A board in the middle of play: some tiles gone, a covered face, a selection, the stop running.
StageSnapshot MidGame() {
    // Eight tiles give valid indices 0 to 7, and the range tests rely on that count. The solution
    // pairs tiles of equal face, for example {7, 6} joins the two tiles with face 51.
    StageSnapshot s;
    s.stage = 37;
    s.layout = 0x0123456789abcdefULL;
    s.timeLeft = 41.2667f;
    s.clockRunning = true;
    s.playedSeconds = 18.7333f;
    s.starsHeld = {true, true, false};
    s.eraseCount = 3;
    s.deleteBlock = 6;
    s.selected = 4;
    s.hintLeft = 0.f;
    s.stopLeft = 7.5f;
    s.dustRuns = 1;
    s.uses = {1, 0, 2, 0, 1, 0};
    s.tiles = {{0, false, false}, {0, false, false}, {50, true, false},  {50, true, false},
               {12, true, true},  {12, true, false}, {51, false, false}, {51, false, false}};
    s.solution = {{1, 0}, {7, 6}, {3, 2}, {5, 4}};
    return s;
}

class StageSnapshotTest : public ::testing::Test {
  protected:
    // The current preferences are process-wide, so a fresh store for each test keeps a saved board
    // from leaking into the next one.
    void SetUp() override { eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>()); }
    void TearDown() override { eng::Prefs::SetCurrent(nullptr); }
};

TEST_F(StageSnapshotTest, EveryFieldReadsBackAsWritten) {
    const StageSnapshot written = MidGame();
    std::optional<StageSnapshot> read = StageSnapshot::Decode(written.Encode());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->stage, 37);
    EXPECT_EQ(read->layout, written.layout);
    // These times have fractions that the text need not carry exactly, so they are compared within
    // a tolerance.
    EXPECT_NEAR(read->timeLeft, written.timeLeft, 1e-4);
    EXPECT_NEAR(read->playedSeconds, written.playedSeconds, 1e-4);
    EXPECT_NEAR(read->stopLeft, 7.5f, 1e-6);
    // Copying the two times over their rounded readings lets the whole-struct comparison below
    // check the remaining fields exactly. The stop time is not copied, so its 7.5 has to come back
    // exactly.
    read->timeLeft = written.timeLeft;
    read->playedSeconds = written.playedSeconds;
    EXPECT_EQ(*read, written);

    // A stage without a time limit keeps -1, and a board with nothing selected -1.
    StageSnapshot open = written;
    // Whole values such as -1 read back exactly, so this snapshot can be compared in one step
    // without a tolerance.
    open.timeLeft = -1.f;
    open.selected = -1;
    open.clockRunning = false;
    open.solution.clear();
    EXPECT_EQ(StageSnapshot::Decode(open.Encode()), open);
}

TEST_F(StageSnapshotTest, TextCutShortOrDamagedAnywhereIsRefused) {
    const std::string text = MidGame().Encode();
    // Tries each proper prefix, from the empty text up to one character short of the whole.
    for (std::size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(StageSnapshot::Decode(text.substr(0, length))) << "cut at " << length;
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string damaged = text;
        // Writes '1', or '2' where a '1' already stands, so the text differs from the good one at
        // every position tried.
        damaged[at] = damaged[at] == '1' ? '2' : '1';
        EXPECT_FALSE(StageSnapshot::Decode(damaged)) << "changed at " << at << ": " << damaged;
    }
    // Extra text after the checksum must be refused too, even though everything before it is
    // intact.
    EXPECT_FALSE(StageSnapshot::Decode(text + "|"));
    EXPECT_FALSE(StageSnapshot::Decode(""));
    EXPECT_FALSE(StageSnapshot::Decode("garbage"));
}

TEST_F(StageSnapshotTest, WellSealedValuesOutOfRangeAreRefused) {
    // Each text carries a good checksum, so only the checks of the values can refuse it.
    const std::pair<const char*, void (*)(StageSnapshot&)> cases[] = {
        {"stage 0", [](StageSnapshot& s) { s.stage = 0; }},
        {"selection past the tiles", [](StageSnapshot& s) { s.selected = 8; }},
        {"selection below -1", [](StageSnapshot& s) { s.selected = -2; }},
        {"face past the last", [](StageSnapshot& s) { s.tiles[2].face = 52; }},
        {"face below none", [](StageSnapshot& s) { s.tiles[2].face = -2; }},
        {"no tiles", [](StageSnapshot& s) { s.tiles.clear(); }},
        {"negative erases", [](StageSnapshot& s) { s.eraseCount = -1; }},
        {"negative stop", [](StageSnapshot& s) { s.stopLeft = -3.f; }},
        {"negative item count", [](StageSnapshot& s) { s.uses[1] = -1; }},
        {"solution past the tiles", [](StageSnapshot& s) { s.solution[1].second = 8; }},
        {"solution pairing a tile with itself",
         [](StageSnapshot& s) {
             // Both indices are in range here, so only the rule that a pair needs two different
             // tiles can refuse it.
             s.solution[0] = {3, 3};
         }},
    };
    // Each case spoils a fresh copy, so one bad value cannot hide whether another is caught.
    // Spoiling comes before Encode, which then computes the checksum over the bad value.
    for (const auto& [name, spoil] : cases) {
        StageSnapshot s = MidGame();
        spoil(s);
        EXPECT_FALSE(StageSnapshot::Decode(s.Encode())) << name;
    }
    std::string otherVersion = MidGame().Encode();
    // The version digit is the second character of the text. Changing it alone would break the
    // checksum, so the seal is rebuilt below to make the version the only reason for refusal.
    otherVersion[1] = '9';
    // The checksum follows the last bar and covers the text before that bar, not the bar itself.
    const std::size_t last = otherVersion.rfind('|');
    // Room for 16 hex digits and the terminator. The digits are padded with zeros so that a small
    // hash keeps the full width.
    char sum[20];
    std::snprintf(sum, sizeof sum, "%016llx",
                  static_cast<unsigned long long>(StageSnapshot::Hash(otherVersion.substr(0, last))));
    EXPECT_FALSE(StageSnapshot::Decode(otherVersion.substr(0, last + 1) + sum)) << "another version";
}

TEST_F(StageSnapshotTest, TheStoreKeepsOneBoardAndDropsOneThatDoesNotRead) {
    EXPECT_FALSE(StageSnapshot::Load());
    StageSnapshot first = MidGame();
    // Whole seconds read back exactly, so loaded boards can be compared with == without the
    // tolerance used above.
    first.timeLeft = 41.f;
    first.playedSeconds = 18.f;
    StageSnapshot::Store(first, true);
    StageSnapshot second = first;
    second.eraseCount = 4;
    second.tiles[2].onBoard = second.tiles[3].onBoard = false;
    // Storing again replaces the first board. The second differs in its erase count and in two
    // tiles, so loading the old one would show.
    StageSnapshot::Store(second, false);
    EXPECT_EQ(StageSnapshot::Load(), second);

    // Writes a cut text straight under the key, bypassing Store, to imitate a damaged save.
    eng::Prefs::Current().SetString(StageSnapshot::Key, second.Encode().substr(0, 30));
    EXPECT_FALSE(StageSnapshot::Load());
    // The failed Load above removed the entry itself, so Exists turns false without a call to
    // Clear.
    EXPECT_FALSE(StageSnapshot::Exists()) << "a board that does not read is dropped, not asked about again";

    // Puts a readable board back first, so that Clear has something to remove.
    StageSnapshot::Store(second, true);
    StageSnapshot::Clear();
    EXPECT_FALSE(StageSnapshot::Exists());
}

}  // namespace
