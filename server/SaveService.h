#pragma once

#include <nlohmann/json.hpp>

#include "server/ServiceContext.h"

namespace bwserver {

class FormFields;

// "/Save/": keeps the latest backup of each account and hands it to a device newly linked by a takeover.
//
// After a takeover load the device is marked: its backups then answer `restore` 1 with the account's copy
// and leave that copy untouched, until the device confirms with "Restore". So a backup that happens to
// arrive before the restoring one (say, from the app going to the background) cannot overwrite the
// progress that is being moved.
class SaveService {
  public:
    static constexpr std::size_t MaxNameLength = 256;
    static constexpr std::size_t MaxDataLength = 4096;
    static constexpr std::size_t MaxStarLength = 16384;
    static constexpr std::size_t MaxUnlockLength = 8192;
    // The most diamonds, or items of one kind, a player can hold; the game saturates there too, and
    // presents give at most this many.
    static constexpr std::int64_t MaxAmount = 99'999'999;
    // The star list has one digit per stage, so no stage lies beyond its length.
    static constexpr std::int64_t MaxStage = MaxStarLength;

    explicit SaveService(ServiceContext context) : context_(std::move(context)) {}

    nlohmann::json Save(const FormFields& form);
    nlohmann::json Restore(const FormFields& form);

  private:
    ServiceContext context_;
};

}  // namespace bwserver
