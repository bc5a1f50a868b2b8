/*
 * Logs sound requests by name and forwards them to whichever players are plugged in; the log is
 * written first, so it fills even with no player set. The state lives in function-local statics
 * shared by the whole program.
 */
#include "play/GameSound.h"

#include <algorithm>

namespace {

constexpr size_t kRecordLimit = 4096;

// Built on first use, so it is ready even for a call made during static initialization.
std::vector<std::string>& RecordList() {
    static std::vector<std::string> record;
    return record;
}

GameSound::Player& CurrentPlayer() {
    static GameSound::Player player;
    return player;
}

GameSound::DuckingPlayer& CurrentDuckingPlayer() {
    static GameSound::DuckingPlayer player;
    return player;
}

std::function<void()>& CurrentBgmStopper() {
    static std::function<void()> stopper;
    return stopper;
}

void Remember(const std::string& entry) {
    std::vector<std::string>& record = RecordList();
    // At 4096 entries the oldest 2048 go at once, so the next entry makes 2049 and trimming stays
    // rare.
    if (record.size() >= kRecordLimit) record.erase(record.begin(), record.begin() + kRecordLimit / 2);
    record.push_back(entry);
}

}  // namespace

void GameSound::PlaySe(const std::string& name) {
    Play(name, name);
}

void GameSound::PlaySe(const std::string& name, bool ducking, float duckingVolume) {
    if (!ducking || !CurrentDuckingPlayer()) {
        Play(name, name);
        return;
    }
    Remember(name);
    CurrentDuckingPlayer()(name, duckingVolume);
}

void GameSound::StopBgm() {
    Remember("BGM:stop");
    if (CurrentBgmStopper()) CurrentBgmStopper()();
}

void GameSound::SetDuckingPlayer(DuckingPlayer player) {
    CurrentDuckingPlayer() = std::move(player);
}

void GameSound::SetBgmStopper(std::function<void()> stopper) {
    CurrentBgmStopper() = std::move(stopper);
}

void GameSound::PlayBgm(const std::string& name) {
    // The prefix keeps music apart from an effect of the same name in the record, while the player
    // gets the bare name.
    Play("BGM:" + name, name);
}

void GameSound::Play(const std::string& entry, const std::string& name) {
    Remember(entry);
    if (CurrentPlayer()) CurrentPlayer()(name);
}

void GameSound::SetPlayer(Player player) {
    CurrentPlayer() = std::move(player);
}

const std::vector<std::string>& GameSound::Record() {
    return RecordList();
}

void GameSound::ClearRecord() {
    RecordList().clear();
}

// Matches whole entries, so music needs its prefix; trimmed entries are not counted.
int GameSound::Count(const std::string& name) {
    return static_cast<int>(std::count(RecordList().begin(), RecordList().end(), name));
}
