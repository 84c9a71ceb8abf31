#pragma once
// AudioSystem: the world's sound. It keeps the clips (registered by name from PCM, usually made
// by `SoundSynth`), plays effects on a fixed pool of channels, plays one music track at a time,
// and mixes them by the player's volume settings and the current mixer snapshot. The world owns
// it; game code reaches it through `World::audio()`. Everything runs on the main thread but the
// making of clips registered for later (`RegisterClipLater`), each on a thread of its own.
//
// Effects. `PlayEffect` takes a free channel; when all are busy the one that started first is
// stopped and reused. One clip plays on at most `maxVoicesPerClip()` channels at once (4 unless
// set): a fifth start of the same clip reuses the channel of its oldest, so a burst of one
// sound neither piles up in loudness nor takes every channel. An effect holds its channel for
// its length (divided by its pitch).
// Music. One track: `PlayMusic` always starts a clip from its beginning, cross fading from the
// track before; `PauseMusic`/`ResumeMusic` keep its place, and may fade it out before it holds
// and in as it goes on, so that a pause never cuts the music mid-wave (a click). Two voices
// carry a cross fade.
// Mix. Gain of an effect = master x effects setting x snapshot effects x its volume; of the
// music = master x music setting x snapshot music x track volume x its fade. `SetMuted` silences
// everything: effects asked for while muted do not play, music plays on silently.
// Snapshots are named volume sets for the music and effects buses; `TransitionTo` moves the mix
// to one over real seconds (pauses do not stop a fade), starting from wherever the mix is.
// Time. Fades, snapshot moves and channel lengths run on real time (`Time::unscaledTime`).
// `Update` must run once per frame to carry fades and snapshot moves to the device; values read
// back from the system are exact at any moment.
// Backends. A headless system (and a windowed one until the app sets its device backend with
// `SetBackend`) uses the silent `HeadlessAudioBackend`, which records what would have played
// and can mix it into a WAV file (`HeadlessAudioBackend::StartRecording`). Devices play effects
// `kEffectHeadroom` below their gain and end in a `SoftLimiter`, so the gains here never clip.

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessAudioBackend;

// A named volume set of the mixer (linear gains 0..1).
struct MixerSnapshot {
    float music = 1.0f;
    float effects = 1.0f;
};

// Names one effect that was started; empty when nothing played. Stale handles are harmless.
struct AudioHandle {
    int channel = -1;
    std::uint32_t serial = 0;
    bool valid() const { return channel >= 0; }
};

struct MusicOptions {
    float volume = 1.0f;       // the track's own volume, 0..1
    float fadeSeconds = 0.0f;  // fade in, and cross fade out of the previous track
    bool loop = true;
};

class AudioSystem {
public:
    static constexpr int kDefaultEffectChannels = 16;
    static constexpr int kMaxEffectChannels = 64;
    static constexpr int kDefaultVoicesPerClip = 4;

    explicit AudioSystem(bool headless);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Replaces the device backend (the app's SDL backend). Clips are loaded into the new one and
    // music that was playing starts again on it; effects in flight are dropped.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The backend when it is the headless one (tests read its records), else null.
    HeadlessAudioBackend* headless();
    bool IsAudible() const { return backend_->IsAudible(); }

    // Clips. Registering a name again replaces the clip (what played it stops). `musicDuck` is
    // the music's gain while the clip plays as an effect (see `AudioClip`), clamped to 0..1.
    // Throws std::invalid_argument for an empty name, no samples, or a rate outside 1000..192000.
    void RegisterClip(const std::string& name, std::vector<std::int16_t> samples, int sampleRate,
                      float musicDuck = 1.0f);
    // Registers a clip whose samples `render` makes on a thread of its own (a long song at
    // start-up): a later Update takes it in once it is made, or anything that asks for the clip
    // first waits for it then. A render that throws is reported and leaves no clip.
    void RegisterClipLater(const std::string& name, std::function<std::vector<std::int16_t>()> render,
                           int sampleRate);
    bool HasClip(const std::string& name) const;
    const AudioClip* FindClip(const std::string& name) const;
    // Seconds at normal pitch; 0 for an unknown clip.
    float ClipLength(const std::string& name) const;

    // Effects. An unknown clip logs a warning once and plays nothing. Volume is clamped to 0..1,
    // pitch to 0.25..4.
    AudioHandle PlayEffect(const std::string& clip, float volume = 1.0f, float pitch = 1.0f);
    void StopEffect(AudioHandle handle);
    void StopAllEffects();
    bool IsPlaying(AudioHandle handle) const;
    int PlayingEffectCount() const;
    // 1 .. kMaxEffectChannels; effects beyond a smaller count stop.
    void SetEffectChannelCount(int count);
    int effectChannelCount() const { return static_cast<int>(channels_.size()); }
    // How many channels one clip may hold at once, 1 .. kMaxEffectChannels (clamped). Effects
    // already playing past a lower limit play out.
    void SetMaxVoicesPerClip(int count);
    int maxVoicesPerClip() const { return maxVoicesPerClip_; }
    // Channels the clip plays on now.
    int PlayingCount(const std::string& clip) const;

    // Music. An unknown clip logs a warning once and leaves the music as it was.
    void PlayMusic(const std::string& clip, MusicOptions options = {});
    void StopMusic(float fadeSeconds = 0.0f);
    // Pauses the track once it has faded out over `fadeSeconds` (0: at once). It counts as
    // paused from the call on; its place stops moving at the end of the fade.
    void PauseMusic(float fadeSeconds = 0.0f);
    // Goes on where the track held, rising over `fadeSeconds`; during a pause's fade, it rises
    // again from where the fade had got to.
    void ResumeMusic(float fadeSeconds = 0.0f);
    // The track's own volume (what MusicOptions::volume set), clamped to 0..1.
    void SetMusicTrackVolume(float volume);
    // The current track's clip, empty when none (a stopped or ended track is none).
    const std::string& musicClip() const;
    bool IsMusicPlaying() const;  // a track is there, not paused, not ended
    bool IsMusicPaused() const;
    // Seconds into the current track (within the current loop).
    float MusicPosition() const;
    // The gain the music is heard with now, fades included.
    float MusicGainNow() const;

    // Player settings, each clamped to 0..1.
    void SetMasterVolume(float v);
    void SetMusicVolume(float v);
    void SetEffectsVolume(float v);
    void SetMuted(bool muted);
    float masterVolume() const { return master_; }
    float musicVolume() const { return musicSetting_; }
    float effectsVolume() const { return effectsSetting_; }
    bool muted() const { return muted_; }

    // Snapshots. Defining a name again replaces its values. Transition to an unknown name logs
    // a warning and changes nothing.
    void DefineSnapshot(const std::string& name, MixerSnapshot snapshot);
    bool HasSnapshot(const std::string& name) const;
    void TransitionTo(const std::string& name, float seconds);
    // The snapshot last transitioned to (empty before the first).
    const std::string& snapshot() const { return snapshotName_; }
    // The mix now, partway through a transition if one runs.
    MixerSnapshot CurrentMix() const;

    // Decibels to a linear gain and back (-80 dB and below is silence).
    static float DecibelsToGain(float decibels);
    static float GainToDecibels(float gain);

    // Once per frame: ends finished effects and fades, and carries gains to the device.
    void Update();

private:
    struct PendingClip {
        std::string name;
        std::future<std::vector<std::int16_t>> samples;
        int sampleRate = 0;
    };
    // Registers the pending clip at `index`, waiting for its samples.
    void TakePending(std::size_t index);
    struct Channel {
        AudioClipId clip = 0;
        double start = 0, end = 0;
        float volume = 1, pitch = 1;
        float sentGain = -1;
        std::uint32_t serial = 0;
        bool active = false;
    };
    struct Voice {
        AudioClipId clip = 0;
        bool active = false;
        bool loop = true;
        double start = 0;        // real time the track started
        double pausedAt = -1;    // real time the track holds from (after a pause's fade), or -1
        double pausedTotal = 0;  // real seconds spent paused
        // The level of pausing and resuming: from `holdFrom` to `holdTo` over `holdSeconds`.
        double holdStart = 0;
        float holdFrom = 1, holdTo = 1, holdSeconds = 0;
        double fadeStart = 0;
        float fadeFrom = 1, fadeTo = 1, fadeSeconds = 0;
        bool stopWhenFaded = false;
        float sentGain = -1;
        float FadeLevel(double now) const;
        float HoldLevel(double now) const;
        double PlayedSeconds(double now) const;
        // Paused and no longer fading out: silent and still.
        bool Held(double now) const { return pausedAt >= 0 && now >= pausedAt; }
    };

    static double Now();
    AudioClipId FindClipId(const std::string& name) const;
    // Logs once per clip name that an asked-for clip does not exist, and what happens instead.
    void WarnUnknownClipOnce(const std::string& clip, const char* consequence);
    float EffectBusGain() const;
    float MusicBusGain() const;  // everything but the track volume and fade
    float VoiceSteadyGain(const Voice& v) const;
    bool VoiceEnded(const Voice& v, double now) const;
    void StopVoice(int voice);
    void ReleaseFinished(double now);
    void PushGains();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<std::unique_ptr<AudioClip>> clips_;  // id = index + 1; stable for the backend
    std::vector<PendingClip> pending_;               // clips still being made on their threads
    std::vector<Channel> channels_;
    std::uint32_t nextSerial_ = 1;
    int maxVoicesPerClip_ = kDefaultVoicesPerClip;
    Voice voices_[2];
    int currentVoice_ = -1;
    float trackVolume_ = 1.0f;

    float master_ = 1.0f, musicSetting_ = 1.0f, effectsSetting_ = 1.0f;
    bool muted_ = false;

    std::map<std::string, MixerSnapshot> snapshots_;
    std::string snapshotName_;
    MixerSnapshot mixFrom_, mixTo_;
    double mixStart_ = 0;
    float mixSeconds_ = 0;

    std::unordered_set<std::string> warned_;  // unknown clips already warned of
};

}  // namespace engine
