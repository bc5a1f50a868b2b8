#pragma once

#include "engine/core/Callback.h"
#include "save/SaveJson.h"

// Keeps the backend's copy of the player's progress up to date, and at app start replaces the local
// progress with the server's copy when the server asks for it (after a takeover to this device).
class SaveManager {
  public:
    // Sends the whole current progress. With `restore` the caller accepts the server's copy in reply.
    // A failed backup runs `failure` (when given) and nothing else; the next backup makes it good.
    static void Save(bool restore = false, eng::Action success = nullptr, eng::Action failure = nullptr);
    static void ResultSave(const SaveJson& json, bool restore, eng::Action success, eng::Action failure);
    // Takes over the server's copy and confirms it; the store is flushed once the server has the
    // confirmation.
    static void Restore(const SaveJson& json, eng::Action success, eng::Action failure);
};
