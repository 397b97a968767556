/*
 * Checks music and effects by what reaches the mixer and the sources: the two volume parameters,
 * the number of voices, and the volume of each theme as it fades. The fixture assembles the
 * managers under an inactive root, switches it on and runs one frame, so every test starts with
 * the main theme current. Tests then call the AudioManager and let time pass with Run. Settings go
 * through DataManager's static setters, and the two tests outside the fixture cover a manager and
 * a world sound on their own.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "game/controllers/AudioSourceController.h"
#include "game/managers/AudioManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60;
// Both loops start with this volume, and a theme that has faded in is expected to be back at it.
constexpr float kThemeVolume = 0.6f;

// The game manager with a camera manager (camera and brain) and the audio
// manager with its two music loops, initialised in the game's order.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // The root stays off while the tree is built, so the components wake only when it is
        // switched on, with the clips, sources and camera already in place.
        gmObject->SetActive(false);
        gmObject->AddComponent<GameManager>();
        engine::GameObject* cm = rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        cm->AddComponent<CameraManager>();
        cameraObject = rt.CreateObject("Main Camera", &cm->GetTransform());
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<engine::CameraBrain>();
        engine::GameObject* am = rt.CreateObject("Audio Manager", &gmObject->GetTransform());
        audio = am->AddComponent<AudioManager>();
        audio->collect = "pickup";
        audio->pop = "ui_click";
        audio->playerGotDamage = {"hurt", "hit"};
        main = MakeMusic(am, "Main Music", "music_calm");
        fight = MakeMusic(am, "Fight Music", "music_fight");
        audio->bgMainMusicSource = main;
        audio->bgFightMusicSource = fight;
        gmObject->SetActive(true);
        // The saved settings are applied at the end of the first frame, so the tests start after
        // it.
        rt.Frame(kFrame);
    }
    engine::AudioSource* MakeMusic(engine::GameObject* parent, const char* name, const char* clip) {
        auto* s = rt.CreateObject(name, &parent->GetTransform())->AddComponent<engine::AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->volume = kThemeVolume;
        s->Play();
        return s;
    }
    void Run(float seconds) {
        // The added half rounds to the nearest frame count. Without it a quotient just under a
        // whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    engine::AudioMixer& Mixer() { return engine::AudioService::Current().Mixer(); }
    float Parameter(const char* name) {
        // Starts at 1, which no test expects, so a failed read can't pass for 0 or -80.
        float value = 1;
        EXPECT_TRUE(Mixer().GetFloat(name, value));
        return value;
    }
    int Voices() { return Mixer().VoiceCount(); }

    engine::Runtime rt;
    engine::GameObject* cameraObject = nullptr;
    AudioManager* audio = nullptr;
    engine::AudioSource* main = nullptr;
    engine::AudioSource* fight = nullptr;
};

TEST_F(AudioManagerTest, EffectSourcesSitOnTheMainCameraAndTheMusicOnItsBus) {
    ASSERT_NE(audio->StandardSource(), nullptr);
    EXPECT_EQ(&audio->StandardSource()->GetGameObject(), cameraObject);
    EXPECT_EQ(&audio->IncreasingSource()->GetGameObject(), cameraObject);
    EXPECT_EQ(audio->StandardSource()->bus, "Sound");
    EXPECT_EQ(main->bus, "Music");
    EXPECT_EQ(fight->bus, "Music");
    EXPECT_EQ(audio->CurrentMusicTheme(), AudioManager::MusicTheme::Main);
}

TEST_F(AudioManagerTest, SettingsReachTheMixersTwoParametersAndSoundOffSilencesEveryEffect) {
    struct Case {
        bool sound, music;
        float soundDb, musicDb;
        int effectVoices;
    };
    // The four rows cross both settings: 0 dB leaves a bus at full level and -80 dB silences it.
    // Only the sound setting decides whether an effect takes a voice; music off still lets effects
    // play.
    for (const Case& c : {Case{true, true, 0, 0, 1}, Case{true, false, 0, -80, 1}, Case{false, true, -80, 0, 0},
                          Case{false, false, -80, -80, 0}}) {
        DataManager::SetSound(c.sound);
        DataManager::SetMusic(c.music);
        audio->UpdateAudioStates();
        EXPECT_EQ(Parameter("Sound_Volume"), c.soundDb);
        EXPECT_EQ(Parameter("Music_Volume"), c.musicDb);
        // Voices are compared as a difference, so whatever is already playing, such as the music,
        // doesn't count.
        const int before = Voices();
        audio->PlayUIButtonClick();
        EXPECT_EQ(Voices() - before, c.effectVoices) << "sound " << c.sound << ", music " << c.music;
        audio->PlayWithPitch("coin", 1.5f);
        // No frame has run since the button click, so its voice is still there and the second
        // effect adds to it: 2 with sound on, 0 with it off.
        EXPECT_EQ(Voices() - before, 2 * c.effectVoices);
        Run(1.0f);  // let the effects end
    }
}

TEST(AudioManagerSettingsTest, AppliesTheSavedSettingsAtTheEndOfItsFirstFrame) {
    engine::Runtime fresh;
    DataManager::SetMusic(false);
    auto* manager = fresh.CreateObject("Audio Manager")->AddComponent<AudioManager>();
    // There is no game manager here to start the audio manager, so the test initialises it by
    // hand. UpdateAudioStates isn't called: the manager has to apply the setting itself.
    manager->Initialize();
    float music = 0;
    engine::AudioService::Current().Mixer().GetFloat("Music_Volume", music);
    EXPECT_EQ(music, 0) << "not before the first frame";
    fresh.Frame(kFrame);
    engine::AudioService::Current().Mixer().GetFloat("Music_Volume", music);
    EXPECT_EQ(music, -80);
}

TEST_F(AudioManagerTest, CollectsInTheSameFramePlayOnce) {
    const int before = Voices();
    audio->PlayCollect();
    audio->PlayCollect();
    EXPECT_EQ(Voices() - before, 1);
    // Six frames, just beyond the 0.075 s gap. The count of 2 also needs the first pickup to be
    // still sounding by then.
    Run(0.1f);
    audio->PlayCollect();
    EXPECT_EQ(Voices() - before, 2) << "0.075 s later it plays again";
}

TEST_F(AudioManagerTest, FightThemeComesInOverTwoSecondsAndAReversalStopsTheRunningFade) {
    // Longer than a two-second fade, so both themes are at rest before the switch.
    Run(2.1f);
    EXPECT_NEAR(main->volume, kThemeVolume, 1e-4);
    EXPECT_NEAR(fight->volume, 0, 1e-4);
    audio->SwitchBackgroundMusicToFight();
    Run(1.0f);
    // Halfway through the fade the curve is at 0.5, so the fight theme should be near 0.3.
    EXPECT_NEAR(fight->volume, kThemeVolume / 2, 0.02) << "in-out-sine is halfway at half time";
    audio->SwitchBackgroundMusicToMain();
    // Six frames are enough to tell: had the first fade kept running, the fight theme would now be
    // above 0.3.
    Run(0.1f);
    EXPECT_LT(fight->volume, kThemeVolume / 2) << "the fight fade reversed at once";
    // Together with the 0.1 s above this makes 2.1 s, enough for the whole fade back.
    Run(2.0f);
    EXPECT_NEAR(main->volume, kThemeVolume, 1e-4);
    EXPECT_NEAR(fight->volume, 0, 1e-4);
}

TEST_F(AudioManagerTest, SwitchingToTheThemeAlreadyComingInDoesNotRestartItsFade) {
    audio->SwitchBackgroundMusicToFight();
    for (int i = 0; i < static_cast<int>(2.1f / kFrame); ++i) {
        // If every call restarted the fade, the fight theme would still be near silence when the
        // loop ends.
        audio->SwitchBackgroundMusicToFight();  // a caller that switches every frame
        rt.Frame(kFrame);
    }
    EXPECT_NEAR(fight->volume, kThemeVolume, 1e-4);
    EXPECT_NEAR(main->volume, 0, 1e-4);
}

TEST_F(AudioManagerTest, AfterTheLevelEndsBothThemesFallSilentAndStaySo) {
    audio->FadeoutBackgroundMusic();
    Run(2.05f);
    EXPECT_NEAR(main->volume, 0, 1e-4);
    EXPECT_NEAR(fight->volume, 0, 1e-4);
    // After the fade-out neither switch may start a new fade. The second that follows would lift a
    // theme well above zero, hence the exact comparison with 0.
    audio->SwitchBackgroundMusicToFight();
    audio->SwitchBackgroundMusicToMain();
    Run(1.0f);
    EXPECT_EQ(main->volume, 0);
    EXPECT_EQ(fight->volume, 0);
}

TEST(AudioSourceControllerTest, FadesAWorldSoundOutAndBackWithTheSoundSetting) {
    engine::Runtime rt;
    DataManager::SetSound(true);
    engine::GameObject* o = rt.CreateObject("Waterfall");
    o->SetActive(false);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = "music_calm";
    source->loop = true;
    // The source doesn't start by itself, so the playing seen after activation comes from the
    // controller.
    source->playOnAwake = false;
    source->volume = 0.8f;
    auto* controller = o->AddComponent<AudioSourceController>();
    o->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    DataManager::SetSound(false);
    rt.Frame(kFrame);
    // One frame takes the volume from 0.8 to 0.8 * 5 / 6, about 0.667.
    EXPECT_NEAR(source->volume, 0.8f * (1 - 10 * kFrame), 0.01) << "a sixth of the way per 60th";
    for (int i = 0; i < 300 && controller->IsFading(); ++i) rt.Frame(kFrame);
    EXPECT_EQ(source->volume, 0);
    o->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    o->SetActive(true);
    EXPECT_EQ(source->volume, 0) << "enabled with sound off";
    // The source stood at 0 when it was enabled again. Had the controller taken that as its
    // default, turning sound on would have nothing to fade back to.
    EXPECT_FLOAT_EQ(controller->DefaultVolume(), 0.8f) << "silence is not taken for its own volume";
    DataManager::SetSound(true);
    for (int i = 0; i < 300 && controller->IsFading(); ++i) rt.Frame(kFrame);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

}  // namespace
