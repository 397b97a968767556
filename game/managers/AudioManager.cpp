/*
 * Plays named clips through two audio sources and cross-fades two music loops by tweening their
 * volumes. Initialize has to run before an effect can sound, since it creates the sources; it also
 * records the music volumes that later fades return to. The saved settings act in two places: Play
 * and PlayWithPitch check the sound setting on each call, while UpdateAudioStates sets the mixer
 * volumes. Theme switches go through SwitchMusic, which decides whether new fades start.
 */
#include "game/managers/AudioManager.h"

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/managers/CameraManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"

namespace game {

ENGINE_REGISTER_TYPE(AudioManager)

namespace {

constexpr float kOnDecibels = 0;
constexpr float kOffDecibels = engine::AudioMixer::kSilenceDb;

// Turns the bus found in Initialize into the name an AudioSource takes; a bus other than Music
// becomes "Sound".
const char* BusName(engine::AudioBus bus) { return bus == engine::AudioBus::Music ? "Music" : "Sound"; }

}  // namespace

void AudioManager::Reflect(engine::TypeBuilder& t) {
    t.Field("pop", &AudioManager::pop)
        .Field("collect", &AudioManager::collect)
        .Field("spend", &AudioManager::spend)
        .Field("constructionCompleted", &AudioManager::constructionCompleted)
        .Field("woodHit", &AudioManager::woodHit)
        .Field("stoneHit", &AudioManager::stoneHit)
        .Field("ironHit", &AudioManager::ironHit)
        .Field("sell", &AudioManager::sell)
        .Field("swordSwooshes", &AudioManager::swordSwooshes)
        .Field("playerGotDamage", &AudioManager::playerGotDamage)
        .Field("unlock", &AudioManager::unlock)
        .Field("interact", &AudioManager::interact)
        .Field("error", &AudioManager::error)
        .Field("equip", &AudioManager::equip)
        .Field("merge", &AudioManager::merge)
        .Field("newItemUnlocked", &AudioManager::newItemUnlocked)
        .Field("doorKnock", &AudioManager::doorKnock)
        .Field("footstep", &AudioManager::footstep)
        .Field("bgMainMusicSource", &AudioManager::bgMainMusicSource)
        .Field("bgFightMusicSource", &AudioManager::bgFightMusicSource);
}

engine::AudioMixer& AudioManager::Mixer() const {
    return engine::AudioService::Of(GetGameObject().GetScene().GetRuntime()).Mixer();
}

// Call once per object: another call would add two more sources and would record the music volumes
// at whatever point a fade had reached.
AudioManager* AudioManager::Initialize() {
    // The effect sources sit on the main camera, where the listener is.
    engine::GameObject* host = nullptr;
    // Any link of this chain may be missing, and host then stays null for the fallback below.
    if (GameManager* gm = GameManager::Instance())
        if (CameraManager* cm = gm->cameraManager.Get())
            if (engine::CameraBrain* brain = cm->mainCameraBrain.Get()) host = &brain->GetGameObject();
    if (!host) {
        engine::Log::Warning("AudioManager: no main camera brain; the effect sources go on '" +
                             GetGameObject().Name() + "'");
        host = &GetGameObject();
    }
    if (!engine::AudioMixer::FindBus("Music", _musicGroup)) _musicGroup = engine::AudioBus::Music;
    if (!engine::AudioMixer::FindBus("Sound Effects", _soundGroup)) _soundGroup = engine::AudioBus::Sound;
    for (engine::Ref<engine::AudioSource>* slot : {&_standard, &_increasing}) {
        engine::AudioSource* source = host->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->bus = BusName(_soundGroup);
        *slot = source;
    }
    for (engine::AudioSource* music : {bgMainMusicSource.Get(), bgFightMusicSource.Get()})
        if (music) music->bus = BusName(_musicGroup);
    // Read before the switch below starts fading both loops. Read later, the fight loop could
    // already be near 0, and that would become its full level.
    if (bgMainMusicSource) _bgMainMusicVolume = bgMainMusicSource->volume;
    if (bgFightMusicSource) _bgFightMusicVolume = bgFightMusicSource->volume;
    // With the theme still None this gets past the check in SwitchMusic, so the main loop goes to
    // its recorded volume and the fight loop to 0.
    SwitchBackgroundMusicToMain();
    return this;
}

void AudioManager::Start() { StartSequence(ApplySettingsAtEndOfFrame()); }

// Puts the saved settings off to the end of the frame, so they replace mixer volumes set earlier
// in that frame.
engine::Sequence AudioManager::ApplySettingsAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    UpdateAudioStates();
}

void AudioManager::UpdateAudioStates() {
    SetMusicState(DataManager::Music());
    SetSoundState(DataManager::Sound());
}

// Only the mixer changes, not the volume of the sources. A music fade therefore keeps running
// while music is off, and switching it on again brings the loops in at the level the fade has
// reached.
void AudioManager::SetMusicState(bool state) { Mixer().SetFloat("Music_Volume", state ? kOnDecibels : kOffDecibels); }

void AudioManager::SetSoundState(bool state) { Mixer().SetFloat("Sound_Volume", state ? kOnDecibels : kOffDecibels); }

// An empty clip name counts as no sound assigned, and before Initialize there is no source; both
// cases pass silently.
void AudioManager::Play(const std::string& clip, float volume) {
    if (!DataManager::Sound() || clip.empty()) return;
    if (engine::AudioSource* s = _standard.Get()) s->PlayOneShot(clip, volume);
}

void AudioManager::PlayWithPitch(const std::string& clip, float pitch) {
    if (!DataManager::Sound() || clip.empty()) return;
    // Pitch belongs to the source, so a separate one keeps the effects of Play at their own pitch.
    // The value stays set until the next call replaces it.
    if (engine::AudioSource* s = _increasing.Get()) {
        s->pitch = pitch;
        s->PlayOneShot(clip);
    }
}

void AudioManager::PlayRandom(const std::vector<std::string>& clips, float volume) {
    if (clips.empty()) return;
    // With three clips the index must be 0, 1 or 2, so this counts on Range leaving out its upper
    // bound. The check above keeps the range from being empty.
    const int index = engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(clips.size()));
    Play(clips[static_cast<size_t>(index)], volume);
}

void AudioManager::PlayUIButtonClick() { Play(pop, 1); }

// Drops a call that comes less than kThrottleSeconds after the last accepted one. A dropped call
// does not move the stored time, so a steady stream still sounds: of calls at 0, 0.05 and 0.10 s,
// the first and third play. The stored time starts at minus infinity, which lets the first call
// through.
void AudioManager::PlayCollect() {
    const float now = static_cast<float>(engine::Runtime::Current().GetTime().time);
    if (now - _lastCollectPlayTime < kThrottleSeconds) return;
    _lastCollectPlayTime = now;
    Play(collect, 1);
}

// Same limit as PlayCollect but with its own stored time, so collecting does not hold back the
// spend sound.
void AudioManager::PlaySpend() {
    const float now = static_cast<float>(engine::Runtime::Current().GetTime().time);
    if (now - _lastSpendPlayTime < kThrottleSeconds) return;
    _lastSpendPlayTime = now;
    Play(spend, 1);
}

void AudioManager::PlayConstructionCompleted() { Play(constructionCompleted, 0.3f); }
void AudioManager::PlayWoodHit() { Play(woodHit, 1); }
void AudioManager::PlayStoneHit() { Play(stoneHit, 0.5f); }
void AudioManager::PlayIronHit() { Play(ironHit, 0.5f); }
void AudioManager::PlaySell() { Play(sell, 1); }
void AudioManager::PlaySwordSwooshes() { PlayRandom(swordSwooshes, 0.3f); }
void AudioManager::PlayPlayerGotDamage() { PlayRandom(playerGotDamage, 0.7f); }
void AudioManager::PlayUnlock() { Play(unlock, 1); }
void AudioManager::PlayInteract() { Play(interact, 1); }
void AudioManager::PlayError() { Play(error, 0.8f); }
void AudioManager::PlayEquip() { Play(equip, 0.2f); }
void AudioManager::PlayMerge() { Play(merge, 1); }
void AudioManager::PlayNewItemUnlocked() { Play(newItemUnlocked, 1); }
void AudioManager::PlayDoorKnock() { Play(doorKnock, 0.6f); }
void AudioManager::PlayFootstep() { Play(footstep, 0.35f); }

void AudioManager::FadeMusic(engine::AudioSource* source, float to) {
    if (!source) return;
    // The source is also the tween's key, passed as the last argument below. Without this Kill, an
    // earlier fade would go on writing the same volume against the new one.
    engine::TweenService::Current().Kill(source);
    source->StopFade();
    // The source may be destroyed during the fade, so the callbacks hold a Ref and test it at each
    // use. The fade starts from the current volume: one interrupted at 0.4 continues from 0.4
    // without a jump.
    engine::Ref<engine::AudioSource> ref = source;
    engine::Tweens::Float([ref] { return ref ? ref->volume : 0.0f; },
                          [ref](float v) {
                              if (ref) ref->volume = v;
                          },
                          to, kMusicFadeSeconds, source)
        .SetEase(engine::Ease::InOutSine);
}

void AudioManager::SwitchMusic(MusicTheme theme, float mainTo, float fightTo) {
    // Re-asking for the theme already coming in would restart its fade, so a
    // caller switching every frame would keep it from ever arriving.
    if (_musicTheme == theme || _musicTheme == MusicTheme::Silent) return;
    _musicTheme = theme;
    FadeMusic(bgMainMusicSource.Get(), mainTo);
    FadeMusic(bgFightMusicSource.Get(), fightTo);
}

void AudioManager::SwitchBackgroundMusicToMain() { SwitchMusic(MusicTheme::Main, _bgMainMusicVolume, 0); }

void AudioManager::SwitchBackgroundMusicToFight() { SwitchMusic(MusicTheme::Fight, 0, _bgFightMusicVolume); }

void AudioManager::FadeoutBackgroundMusic() { SwitchMusic(MusicTheme::Silent, 0, 0); }

}  // namespace game
