/*
 * Keeps the game's sound in one manager component, which the static methods reach through
 * Instance. Music has a single looping player whose clip is swapped, while effects get one player
 * per clip in the pool; both are made when first needed. The Volume and Mute setters write to the
 * players and the preferences together, and Awake feeds the stored values back into the players.
 * PlaySe can start a Ducking routine, which lowers the music until the effect ends and shares a
 * count with other such routines, so that the last one restores the volume.
 */
#include "uikit/SoundManager.h"

#include <algorithm>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/Prefs.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/PlatformServices.h"
#include "uikit/SoundPool.h"
#include "uikit/SoundSource.h"

namespace {

// Settings already saved are found under these keys, so renaming one sends that setting back to
// its default.
constexpr const char* kVolumeBgmKey = "SoundManager.Volume.BgmKey";
constexpr const char* kVolumeSeKey = "SoundManager.Volume.SeKey";
constexpr const char* kMuteBgmKey = "SoundManager.Mute.BgmKey";
constexpr const char* kMuteSeKey = "SoundManager.Mute.SeKey";

// The backend the pool was loaded from comes before the pool, so the clips go before the backend that made
// them.
struct SoundState {
    std::shared_ptr<eng::AudioBackend> backend;
    std::optional<SoundPool> pool;
    eng::Ref<SoundManager> instance;
    int duckingCount = 0;
};

SoundState& State() {
    static SoundState state;
    return state;
}

// Finds a manager already in the running world (for example one a scene placed).
SoundManager* FindExistingManager() {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return nullptr;
    for (const auto& root : engine->roots()) {
        // A manager about to be destroyed must not be adopted as the instance.
        if (root->destroyPending()) continue;
        if (auto* manager = root->GetComponentInChildren<SoundManager>(true)) return manager;
    }
    return nullptr;
}

}  // namespace

// --- backend and pool ---

eng::AudioBackend& SoundManager::Backend() {
    return *eng::Services().audio;
}

const SoundPool& SoundManager::Pool() {
    SoundState& state = State();
    if (!state.pool || state.backend != eng::Services().audio) {
        // The old pool goes while its backend is still held; replacing the backend first could
        // release it before the clips it made. References from earlier calls do not survive this
        // reload.
        state.pool.reset();
        state.backend = eng::Services().audio;
        state.pool = SoundPool::Load(*state.backend);
    }
    return *state.pool;
}

// --- the manager ---

SoundManager& SoundManager::Instance() {
    SoundState& state = State();
    if (!state.instance) {
        if (SoundManager* existing = FindExistingManager()) {
            state.instance = existing;
        } else {
            eng::Object* host = eng::Object::Create("SoundManager");
            eng::Object::DontDestroyOnLoad(host);
            // While a scene is being built, Awake runs only once the build ends: register it now.
            state.instance = host->AddComponent<SoundManager>();
        }
    }
    return *state.instance.Get();
}

void SoundManager::Awake() {
    SoundState& state = State();
    // Must come before Initialize, whose setters go through Instance: with nothing registered,
    // that would search for or create a manager in the middle of Awake.
    if (!state.instance) state.instance = this;
    // The count is shared state and could otherwise carry over from an earlier manager.
    state.duckingCount = 0;
    if (object()->parent() == nullptr) eng::Object::DontDestroyOnLoad(object());
    Initialize();
}

void SoundManager::Initialize() {
    Volume::Initialize();
    Mute::Initialize();
}

eng::AudioPlayer& SoundManager::OwnBgmSource() {
    if (!_bgmSource) {
        eng::Object* holder = eng::Object::Create("Bgm", object());
        auto player = Backend().CreatePlayer();
        player->SetLoop(true);
        _bgmSource = holder->AddComponent<SoundSource>(std::move(player));
    }
    return _bgmSource->player();
}

std::vector<eng::AudioPlayer*> SoundManager::OwnSeSources() {
    // A flag rather than a check for an empty list, so an empty pool does not add another "Se"
    // object on each call.
    if (!seCreated_) {
        seCreated_ = true;
        eng::Object* parent = eng::Object::Create("Se", object());
        for (const auto& clip : Pool().Se()) {
            eng::Object* holder = eng::Object::Create(clip->Name(), parent);
            auto player = Backend().CreatePlayer();
            player->SetClip(clip);
            player->SetLoop(false);
            _seSources.push_back(holder->AddComponent<SoundSource>(std::move(player)));
        }
    }
    std::vector<eng::AudioPlayer*> players;
    for (const auto& source : _seSources) {
        // Sources destroyed since they were made are left out.
        if (source) players.push_back(&source->player());
    }
    return players;
}

// Goes through OwnSeSources, so the first lookup creates the players for all effects. Gives null
// for an unknown name.
eng::AudioPlayer* SoundManager::FindSe(std::string_view name) {
    for (eng::AudioPlayer* player : OwnSeSources()) {
        if (player->Clip() && player->Clip()->Name() == name) return player;
    }
    return nullptr;
}

eng::AudioPlayer& SoundManager::BgmSource() {
    return Instance().OwnBgmSource();
}

std::vector<eng::AudioPlayer*> SoundManager::SeSources() {
    return Instance().OwnSeSources();
}

// --- playing ---

void SoundManager::PlayBgm(std::string_view name) {
    std::shared_ptr<const eng::AudioClip> clip = Pool().FindBgm(name);
    // Checked before Stop, so an unknown name leaves the current track playing.
    if (!clip) return;
    eng::AudioPlayer& bgm = BgmSource();
    bgm.Stop();
    bgm.SetClip(std::move(clip));
    bgm.Play();
}

void SoundManager::PlaySe(std::string_view name, bool ducking, float duckingVolume) {
    SoundManager& manager = Instance();
    eng::AudioPlayer* effect = manager.FindSe(name);
    if (!effect) return;
    // One-shot playback lets repeated calls overlap on the same player instead of cutting each
    // other off.
    effect->PlayOneShot(effect->Clip());
    if (ducking) manager.StartRoutine(manager.Ducking(effect, duckingVolume));
}

void SoundManager::StopBgm() {
    BgmSource().Stop();
}

void SoundManager::PauseBgm() {
    BgmSource().Pause();
}

void SoundManager::ResumeBgm() {
    BgmSource().Resume();
}

void SoundManager::StopSe() {
    for (eng::AudioPlayer* player : SeSources()) player->Stop();
}

void SoundManager::StopSe(std::string_view name) {
    if (eng::AudioPlayer* player = Instance().FindSe(name)) player->Stop();
}

int SoundManager::DuckingCount() {
    return State().duckingCount;
}

eng::Routine SoundManager::Ducking(eng::AudioPlayer* effect, float duckingVolume) {
    // The count goes down however the routine ends, so a stopped routine cannot hold the music down.
    struct CountGuard {
        CountGuard() { ++State().duckingCount; }
        // Awake may have reset the count while this guard was alive; the clamp keeps it from going
        // below 0.
        ~CountGuard() { State().duckingCount = std::max(0, State().duckingCount - 1); }
    };
    {
        // The inner block ends the guard before the final check; otherwise the routine would count
        // itself and never see 0.
        CountGuard guard;
        // Taken from the stored volume, not the current one, so overlapping effects do not
        // multiply: with 0.8 stored, two effects at 0.5 both give 0.4, not 0.2.
        OwnBgmSource().SetVolume(Volume::Bgm() * duckingVolume);
        while (effect->IsPlaying()) co_await eng::NextFrame();
    }
    // Of two ducking effects, the first to end leaves the count at 1 and the music low; the second
    // brings it to 0 and restores the stored volume.
    if (State().duckingCount == 0) OwnBgmSource().SetVolume(Volume::Bgm());
}

// --- stored volumes and mutes ---

float SoundManager::Volume::Bgm() {
    return eng::Prefs::Current().GetFloat(kVolumeBgmKey, 1.f);
}

void SoundManager::Volume::SetBgm(float value) {
    BgmSource().SetVolume(value);
    eng::Prefs::Current().SetFloat(kVolumeBgmKey, value);
    eng::Prefs::Current().Flush();
}

float SoundManager::Volume::Se() {
    return eng::Prefs::Current().GetFloat(kVolumeSeKey, 1.f);
}

void SoundManager::Volume::SetSe(float value) {
    for (eng::AudioPlayer* player : SeSources()) player->SetVolume(value);
    eng::Prefs::Current().SetFloat(kVolumeSeKey, value);
    eng::Prefs::Current().Flush();
}

// Setting each value to itself pushes the stored volume into the players, creating them if needed.
// With nothing stored, 1 is applied and saved.
void SoundManager::Volume::Initialize() {
    SetBgm(Bgm());
    SetSe(Se());
}

bool SoundManager::Mute::Bgm() {
    return eng::Prefs::Current().GetInt(kMuteBgmKey, 0) == 1;
}

void SoundManager::Mute::SetBgm(bool value) {
    BgmSource().SetMute(value);
    eng::Prefs::Current().SetInt(kMuteBgmKey, value ? 1 : 0);
}

bool SoundManager::Mute::Se() {
    return eng::Prefs::Current().GetInt(kMuteSeKey, 0) == 1;
}

void SoundManager::Mute::SetSe(bool value) {
    for (eng::AudioPlayer* player : SeSources()) player->SetMute(value);
    eng::Prefs::Current().SetInt(kMuteSeKey, value ? 1 : 0);
    eng::Prefs::Current().Flush();
}

// Works like the volumes' Initialize. Only a stored 1 means muted, so a stored 2 reads as false
// and is written back as 0.
void SoundManager::Mute::Initialize() {
    SetBgm(Bgm());
    SetSe(Se());
}
