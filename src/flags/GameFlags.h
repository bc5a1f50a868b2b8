#pragma once

#include <string>

// The run-wide switches that many parts of the game read: developer mode, the stage editor, the
// developer's cheats and automatic play, and the music now playing. They are set once from the command
// line (or by the developer panel) and live for the whole process.
struct GameFlags {
    // Developer mode: automatic play, the developer labels and the debug buttons become available.
    static inline bool DebugMode = false;
    // The stage editor: the board opens for editing.
    static inline bool EditMode = false;
    // Every pair matches, whatever the faces.
    static inline bool CheatSameFlg = false;
    // The developer's random faces instead of a checked deal.
    static inline bool DebugRandomPieceFlg = false;
    // The batch test over every stage is running.
    static inline bool AutoClearTestAll = false;
    // Automatic play, for the next Game scene to start.
    static inline bool DebugClearDefault = false;
    // A headless run ends a few frames after the stage ends (or fails to load).
    static inline bool QuitWhenEnded = false;
    // The day of the daily challenge the next Game scene plays (see DailyDeal), 0 for an ordinary stage.
    static inline int DailyDay = 0;
    // The music clip now playing, so a scene that wants the same one does not restart it.
    static inline std::string NowBGM;
};
