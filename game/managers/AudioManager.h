#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The game's sound: one-shot effects, the calm and the fight music loops with
// their cross-fade, and the saved sound and music settings applied through
// the mixer's "Sound_Volume" and "Music_Volume". Clips are named by the
// sound synth's clip names.
class AudioManager : public engine::Behaviour {
public:
    // Which theme the music is fading to.
    enum class MusicTheme { None, Main, Fight, Silent };

    std::string pop, collect, spend, constructionCompleted, woodHit, stoneHit, ironHit, sell;
    std::vector<std::string> swordSwooshes, playerGotDamage;
    std::string unlock, interact, error, equip, merge, newItemUnlocked, doorKnock;
    // The hero's steps, played by the walk animation.
    std::string footstep;
    engine::Ref<engine::AudioSource> bgMainMusicSource;
    engine::Ref<engine::AudioSource> bgFightMusicSource;

    static constexpr float kThrottleSeconds = 0.075f;
    static constexpr float kMusicFadeSeconds = 2;

    static void Reflect(engine::TypeBuilder& t);

    AudioManager* Initialize();

    void PlayUIButtonClick();
    void PlayCollect();
    void PlaySpend();
    void PlayConstructionCompleted();
    void PlayWoodHit();
    void PlayStoneHit();
    void PlayIronHit();
    void PlaySell();
    void PlaySwordSwooshes();
    void PlayPlayerGotDamage();
    void PlayUnlock();
    void PlayInteract();
    void PlayError();
    void PlayEquip();
    void PlayMerge();
    void PlayNewItemUnlocked();
    void PlayDoorKnock();
    void PlayFootstep();

    // Only while the saved Sound setting is on.
    void Play(const std::string& clip, float volume);
    void PlayWithPitch(const std::string& clip, float pitch);

    // A switch to the theme already being faded to changes nothing. Once the
    // music has been faded out for the level's end it stays silent.
    void SwitchBackgroundMusicToMain();
    void SwitchBackgroundMusicToFight();
    void FadeoutBackgroundMusic();
    MusicTheme CurrentMusicTheme() const { return _musicTheme; }

    void UpdateAudioStates();
    void SetMusicState(bool state);
    void SetSoundState(bool state);

    engine::AudioSource* StandardSource() const { return _standard.Get(); }
    engine::AudioSource* IncreasingSource() const { return _increasing.Get(); }

protected:
    void Start() override;

private:
    engine::Sequence ApplySettingsAtEndOfFrame();
    void FadeMusic(engine::AudioSource* source, float to);
    void SwitchMusic(MusicTheme theme, float mainTo, float fightTo);
    void PlayRandom(const std::vector<std::string>& clips, float volume);
    engine::AudioMixer& Mixer() const;

    float _bgMainMusicVolume = 1;
    float _bgFightMusicVolume = 1;
    engine::Ref<engine::AudioSource> _standard;
    engine::Ref<engine::AudioSource> _increasing;
    engine::AudioBus _musicGroup = engine::AudioBus::Music;
    engine::AudioBus _soundGroup = engine::AudioBus::Sound;
    float _lastCollectPlayTime = -std::numeric_limits<float>::infinity();
    float _lastSpendPlayTime = -std::numeric_limits<float>::infinity();
    MusicTheme _musicTheme = MusicTheme::None;
};

}  // namespace game
