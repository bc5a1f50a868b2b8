/*
 * Sends effect and music requests through one path that first adds an entry to a process-wide
 * record and then calls the plugged-in player, if one is set.
 */
#include "board/play/GameSound.h"

#include <algorithm>

namespace {

constexpr size_t kRecordLimit = 4096;

std::vector<std::string>& RecordList() {
    static std::vector<std::string> record;
    return record;
}

GameSound::Player& CurrentPlayer() {
    static GameSound::Player player;
    return player;
}

}  // namespace

void GameSound::PlaySe(const std::string& name) {
    Play(name, name);
}

void GameSound::PlayBgm(const std::string& name) {
    Play("BGM:" + name, name);
}

void GameSound::Play(const std::string& entry, const std::string& name) {
    std::vector<std::string>& record = RecordList();
    // At 4096 entries the oldest 2048 go in one step, which bounds the record without shifting it
    // on each later call.
    if (record.size() >= kRecordLimit) record.erase(record.begin(), record.begin() + kRecordLimit / 2);
    record.push_back(entry);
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

// Matches whole entries, so music has to be asked for with its "BGM:" prefix.
int GameSound::Count(const std::string& name) {
    return static_cast<int>(std::count(RecordList().begin(), RecordList().end(), name));
}
