#include <gtest/gtest.h>

#include "play/EraseHistory.h"

namespace {

EraseHistory::Entry Pair(int a, int b, float penalty = 0.0f) {
    return {{a, b}, penalty};
}

TEST(EraseHistoryTest, OnlyTheLastPairIsTakenBackAndOnlyWithinItsWindow) {
    EraseHistory history;
    EXPECT_FALSE(history.UndoOffered()) << "a fresh deal has nothing to take back";
    history.Record(Pair(0, 1));
    history.Record(Pair(2, 3, 3.0f));
    EXPECT_TRUE(history.UndoOffered());
    EXPECT_FLOAT_EQ(history.UndoSecondsLeft(), EraseHistory::UndoWindow);

    std::optional<EraseHistory::Entry> undone = history.TakeUndo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->pair, TilePair(2, 3));
    EXPECT_FLOAT_EQ(undone->penalty, 3.0f);
    // One step: the pair before stays erased, and a second undo in a row is not offered.
    EXPECT_EQ(history.Depth(), 1u);
    EXPECT_FALSE(history.UndoOffered());
    EXPECT_FALSE(history.TakeUndo());

    // The next erase opens a new window, which runs down with play and closes at its end.
    history.Record(Pair(4, 5));
    history.Tick(EraseHistory::UndoWindow - 0.5f);
    EXPECT_TRUE(history.UndoOffered());
    EXPECT_NEAR(history.UndoSecondsLeft(), 0.5f, 1e-5f);
    history.Tick(0.5f);
    EXPECT_FALSE(history.UndoOffered());
    EXPECT_FALSE(history.TakeUndo());
    EXPECT_EQ(history.Depth(), 2u) << "an expired undo takes nothing";

    // Time that does not run (a held frame) leaves the window as it is; a closed undo stays closed.
    history.Record(Pair(6, 7));
    history.Tick(0.0f);
    EXPECT_FLOAT_EQ(history.UndoSecondsLeft(), EraseHistory::UndoWindow);
    history.CloseUndo();
    EXPECT_FALSE(history.UndoOffered());
}

TEST(EraseHistoryTest, ARewindGoesBackToTheDeepestPositionKnownWinnable) {
    EraseHistory history;
    history.MarkWinnable(0);
    history.Record(Pair(0, 1));
    history.MarkWinnable(1);
    history.Record(Pair(2, 3, 3.0f));
    // Not decided (the solver reached its cap) at depth 2; lost at depth 3.
    history.Record(Pair(4, 5));
    history.MarkLost(3);
    EXPECT_TRUE(history.CurrentLost());
    EXPECT_FALSE(history.CurrentWinnable());
    ASSERT_TRUE(history.LastWinnable());
    EXPECT_EQ(*history.LastWinnable(), 1u);

    std::vector<EraseHistory::Entry> undone = history.RewindToLastWinnable();
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(undone[0].pair, TilePair(4, 5)) << "newest first";
    EXPECT_EQ(undone[1].pair, TilePair(2, 3));
    EXPECT_FLOAT_EQ(undone[1].penalty, 3.0f);
    EXPECT_EQ(history.Depth(), 1u);
    EXPECT_TRUE(history.CurrentWinnable());
    EXPECT_FALSE(history.CurrentLost());
    EXPECT_FALSE(history.UndoOffered()) << "the rewind closes the undo";
    EXPECT_TRUE(history.RewindToLastWinnable().empty()) << "nothing left to rewind at a winnable position";
}

TEST(EraseHistoryTest, WhatIsKnownFollowsTheHistoryWhenItShortens) {
    struct Case {
        const char* what;
        int winnableAt;  // -1: none known
        int lostFrom;    // -1: none known
        bool winnableAfterUndo;
        bool lostAfterUndo;
    };
    // Three pairs erased, then the last taken back (depth 2).
    const Case cases[] = {
        // A position is winnable when a later one on the same line is.
        {"winnable at the end", 3, -1, true, false},
        {"winnable further back", 1, -1, false, false},
        // A lost position stays lost whatever follows; the one before it is not known.
        {"lost only at the end", -1, 3, false, false},
        {"lost before the end", 1, 2, false, true},
    };
    for (const Case& c : cases) {
        EraseHistory history;
        for (int i = 0; i < 3; ++i) history.Record(Pair(2 * i, 2 * i + 1));
        if (c.winnableAt >= 0) history.MarkWinnable(static_cast<size_t>(c.winnableAt));
        if (c.lostFrom >= 0) history.MarkLost(static_cast<size_t>(c.lostFrom));
        ASSERT_TRUE(history.TakeUndo()) << c.what;
        EXPECT_EQ(history.CurrentWinnable(), c.winnableAfterUndo) << c.what;
        EXPECT_EQ(history.CurrentLost(), c.lostAfterUndo) << c.what;
        // A new erase is a new position at the old depth: nothing is known of it from before.
        history.Record(Pair(10, 11));
        EXPECT_FALSE(history.CurrentWinnable()) << c.what;
        EXPECT_EQ(history.CurrentLost(), c.lostAfterUndo) << c.what << ": lost stays lost";
    }
    EraseHistory cleared;
    cleared.Record(Pair(0, 1));
    cleared.MarkWinnable(1);
    cleared.Clear();
    EXPECT_EQ(cleared.Depth(), 0u);
    EXPECT_FALSE(cleared.LastWinnable()) << "a new deal is not known winnable until looked at";
    EXPECT_FALSE(cleared.UndoOffered());
}

}  // namespace
