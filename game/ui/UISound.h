#pragma once

namespace game {

class AudioManager;

// The sounds and haptics the screens share; silent when the play scene has no
// audio manager (the boot scene, tests).
class UISound {
public:
    static AudioManager* Audio();
    static void PlayClick();
    // The audio manager applies the saved sound and music settings again.
    static void RefreshAudioStates();
};

}  // namespace game
