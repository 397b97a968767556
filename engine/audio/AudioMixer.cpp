/*
 * Mixes playing clips into one stereo stream through three buses. The control calls change voices
 * and bus levels, while Mix renders each voice into its bus's buffer, applies the gliding gains
 * and moves time on; Advance moves the same time without making sound. One mutex guards voices and
 * buses, and the private helpers that touch them expect the caller to hold it. Voices that have
 * ended are marked first and then swept out.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The order is the index into _buses, and Mix relies on it too: master, sound, music.
constexpr std::string_view kParameterNames[] = {"Master_Volume", "Sound_Volume", "Music_Volume"};

// A value that is not finite would spread into the voice's position or gain and stay there, so
// pitch falls back to 1 and gains to 0.
VoiceParams Clamped(VoiceParams p) {
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch) : 1.0f;
    p.gainLeft = std::isfinite(p.gainLeft) ? std::max(0.0f, p.gainLeft) : 0.0f;
    p.gainRight = std::isfinite(p.gainRight) ? std::max(0.0f, p.gainRight) : 0.0f;
    return p;
}

}  // namespace

// --- Gains ---------------------------------------------------------------

float AudioMixer::DecibelsToGain(float decibels) {
    // Written as a negated test so that NaN also gives silence. Above the floor, -20 dB gives a
    // gain of 0.1.
    if (!(decibels > kSilenceDb)) return 0;
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

void AudioMixer::Glide::Set(float value) {
    // Setting the same target again must not restart the ramp, as callers may repeat a value
    // often.
    if (value == target) return;
    // The new ramp starts from the level reached so far, which avoids a click: halfway from 0 to
    // 1, a new target of 0 glides down from 0.5.
    from = from + (target - from) * static_cast<float>(done) / kRampFrames;
    target = value;
    done = 0;
}

void AudioMixer::Glide::Jump(float value) {
    from = target = value;
    done = kRampFrames;
}

float AudioMixer::Glide::Next() {
    if (done >= kRampFrames) return target;
    // The value is read before the count moves, so the first frame after Set still has the old
    // level.
    const float value = from + (target - from) * static_cast<float>(done) / kRampFrames;
    ++done;
    return value;
}

void AudioMixer::Glide::Skip(int frames) { done = std::min(kRampFrames, done + frames); }

// --- Parameters ------------------------------------------------------------

bool AudioMixer::FindBus(std::string_view name, AudioBus& out) {
    if (name == "Master") {
        out = AudioBus::Master;
    } else if (name == "Sound" || name == "Sound Effects") {
        out = AudioBus::Sound;
    } else if (name == "Music") {
        out = AudioBus::Music;
    } else {
        return false;
    }
    return true;
}

int AudioMixer::ParameterBus(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (name == kParameterNames[i]) return i;
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int bus = ParameterBus(name);
    if (bus < 0) {
        Log::Error("AudioMixer: unknown exposed parameter '" + std::string(name) + "'");
        return false;
    }
    if (std::isnan(decibels)) {
        Log::Error("AudioMixer: parameter '" + std::string(name) + "' refused a value that is not a number");
        return false;
    }
    const float clamped = std::clamp(decibels, kSilenceDb, kMaxDb);
    std::lock_guard lock(_mutex);
    // The stored level is the clamped target, so GetFloat reports it at once while the gain is
    // still gliding.
    _buses[bus].decibels = clamped;
    _buses[bus].gain.Set(DecibelsToGain(clamped));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
    const int bus = ParameterBus(name);
    if (bus < 0) return false;
    std::lock_guard lock(_mutex);
    out = _buses[bus].decibels;
    return true;
}

// --- Voices ------------------------------------------------------------------

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (Voice& v : _voices)
        if (v.id == id && !v.isEnded) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const Voice& v : _voices)
        if (v.id == id && !v.isEnded) return &v;
    return nullptr;
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, AudioBus bus, const VoiceParams& params,
                         double startSeconds) {
    // An id of 0 means that nothing was started; IsVoiceAlive answers false for it.
    if (!clip || clip->SampleCount() == 0) return 0;
    std::lock_guard lock(_mutex);
    RemoveEnded();
    if (static_cast<int>(_voices.size()) >= kMaxVoices) {
        // Voices are kept in start order, so the first one-shot is the oldest.
        auto oldest = std::find_if(_voices.begin(), _voices.end(),
                                   [](const Voice& v) { return !v.params.isLooping; });
        // When all voices loop, the new sound is refused rather than a loop cut off.
        if (oldest == _voices.end()) return 0;
        _voices.erase(oldest);
    }
    Voice v;
    v.id = _nextId++;
    v.bus = bus;
    v.params = Clamped(params);
    const double start = std::isfinite(startSeconds) ? std::max(0.0, startSeconds) * kSampleRate : 0.0;
    // A start past the end lands on the last sample: 1 s into a clip of 24000 samples becomes
    // 23999. This must be read before the clip is moved below.
    v.position = std::min(start, static_cast<double>(clip->SampleCount() - 1));
    v.clip = std::move(clip);
    // A new voice starts at its level at once; only later changes glide.
    v.left.Jump(v.params.gainLeft);
    v.right.Jump(v.params.gainRight);
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

bool AudioMixer::SetVoice(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (!v) return false;
    v->params = Clamped(params);
    v->left.Set(v->params.gainLeft);
    v->right.Set(v->params.gainRight);
    return true;
}

void AudioMixer::StopVoice(VoiceId id) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(id)) v->isEnded = true;
    RemoveEnded();
}

bool AudioMixer::IsVoiceAlive(VoiceId id) const {
    std::lock_guard lock(_mutex);
    return id != 0 && Find(id) != nullptr;
}

bool AudioMixer::VoiceTime(VoiceId id, double& seconds) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    if (!v) return false;
    seconds = v->position / kSampleRate;
    return true;
}

bool AudioMixer::SetVoiceTime(VoiceId id, double seconds) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (!v || !std::isfinite(seconds)) return false;
    v->position = std::clamp(seconds * kSampleRate, 0.0, static_cast<double>(v->clip->SampleCount() - 1));
    return true;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const Voice& v) { return !v.isEnded; }));
}

// Lists each waiting clip once, in voice order. The shared pointers keep the clips alive after the
// lock is released, so the caller can make them without holding up Mix.
std::vector<std::shared_ptr<const AudioClip>> AudioMixer::UnmadeClips() const {
    std::vector<std::shared_ptr<const AudioClip>> out;
    std::lock_guard lock(_mutex);
    for (const Voice& v : _voices)
        if (!v.isEnded && !v.clip->IsReady() && std::find(out.begin(), out.end(), v.clip) == out.end())
            out.push_back(v.clip);
    return out;
}

void AudioMixer::RemoveEnded() {
    std::erase_if(_voices, [](const Voice& v) { return v.isEnded; });
}

// --- Rendering -----------------------------------------------------------------

void AudioMixer::Step(Voice& voice, double samples) {
    // The announced length is used, so this also works before the samples are made.
    const double count = voice.clip->SampleCount();
    voice.position += samples;
    if (voice.position < count) return;
    if (voice.params.isLooping)
        voice.position = std::fmod(voice.position, count);
    else
        voice.isEnded = true;
}

void AudioMixer::Render(Voice& voice, float* stereo, int frames) {
    const AudioClip& clip = *voice.clip;
    const double step = voice.params.pitch;
    if (!clip.IsReady()) {
        // Silence for now, but the voice keeps its time, so a loop made a
        // moment later comes in where it would have been.
        for (int i = 0; i < frames && !voice.isEnded; ++i) {
            voice.left.Next();
            voice.right.Next();
            Step(voice, step);
        }
        return;
    }
    // Samples are added, not written, because voices on one bus share its buffer.
    for (int i = 0; i < frames && !voice.isEnded; ++i) {
        const float s = clip.SampleAt(voice.position, voice.params.isLooping);
        stereo[2 * i] += s * voice.left.Next();
        stereo[2 * i + 1] += s * voice.right.Next();
        Step(voice, step);
    }
}

void AudioMixer::Mix(float* stereoOut, int frames) {
    if (!stereoOut || frames <= 0) return;
    std::lock_guard lock(_mutex);
    const size_t size = static_cast<size_t>(frames) * 2;
    for (auto& buffer : _scratch) buffer.assign(size, 0.0f);
    // A paused voice is skipped whole, so its position and its gain ramps both stand still.
    for (Voice& v : _voices)
        if (!v.isEnded && !v.params.isPaused) Render(v, _scratch[static_cast<int>(v.bus)].data(), frames);
    RemoveEnded();

    Bus& master = _buses[0];
    Bus& sound = _buses[1];
    Bus& music = _buses[2];
    const float* masterIn = _scratch[0].data();
    const float* soundIn = _scratch[1].data();
    const float* musicIn = _scratch[2].data();
    for (int i = 0; i < frames; ++i) {
        // Gains move once per frame, outside the channel loop; inside it they would glide twice as
        // fast and differ between left and right.
        const float gm = master.gain.Next(), gs = sound.gain.Next(), gu = music.gain.Next();
        for (int c = 0; c < 2; ++c) {
            const size_t k = 2 * static_cast<size_t>(i) + c;
            // Voices on the master bus skip the other two gains. Inputs of 0.2, 0.5 and 0.4 with
            // gains of 0.5 for sound, 0.25 for music and 0.5 for master give 0.275.
            const float value = (masterIn[k] + soundIn[k] * gs + musicIn[k] * gu) * gm;
            stereoOut[k] = std::clamp(value, -1.0f, 1.0f);
        }
    }
}

void AudioMixer::Advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices) {
        if (v.isEnded || v.params.isPaused) continue;
        v.left.Skip(frames);
        v.right.Skip(frames);
        // Covers the whole span in one step: 480 frames at pitch 2 move the voice 960 samples,
        // wrapping a loop as often as needed.
        Step(v, static_cast<double>(frames) * v.params.pitch);
    }
    RemoveEnded();
    for (Bus& b : _buses) b.gain.Skip(frames);
}

}  // namespace engine
