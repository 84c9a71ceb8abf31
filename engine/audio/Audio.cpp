/*
 * Plays effects on a pool of channels and music on two voices, through a backend that can be
 * swapped at run time. Play calls turn a clip name into an id, pick a channel or voice and hand
 * the backend a gain. Positions, end times and fade levels are computed here from time stamps; the
 * backend is never asked for them. Volume settings, mute and the snapshot mix multiply into bus
 * gains, which PushGains sends on. Update has to run regularly: it takes in clips made in the
 * background, frees ended sounds and carries a mix transition forward.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/base/Time.h"

namespace engine {

namespace {
// The lower bound stays above zero because PlayEffect divides the clip length by the pitch; at
// 0.25 a clip lasts four times its length.
constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;
constexpr float kGainEpsilon = 1e-4f;  // smaller gain changes are not sent to the device
// Equals a gain of 10^(-80/20) = 0.0001, the same threshold GainToDecibels tests for, so both
// conversions agree on where silence begins.
constexpr float kSilenceDecibels = -80.0f;

// Clamps a 0..1 setting; a value that is not a number keeps `fallback`.
float Unit(float v, float fallback) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback; }
// Negative and non-finite durations become 0, which the callers treat as an immediate change.
float Seconds(float s) { return std::isfinite(s) ? std::max(s, 0.0f) : 0.0f; }
}  // namespace

// ---- voices ----

float AudioSystem::Voice::FadeLevel(double now) const {
    // A zero length means no fade is running and also keeps the division below from seeing 0.
    // Example: a 2 s fade from 1 to 0 gives t = 0.25 after 0.5 s, so the level is 0.75.
    if (fadeSeconds <= 0.0f) return fadeTo;
    float t = static_cast<float>(std::clamp((now - fadeStart) / fadeSeconds, 0.0, 1.0));
    return fadeFrom + (fadeTo - fadeFrom) * t;
}

// Level of the pause and resume ramp. It is kept apart from FadeLevel so that a pause can overlap
// a track's fade-in; MusicGainNow multiplies the two.
float AudioSystem::Voice::HoldLevel(double now) const {
    if (holdSeconds <= 0.0f) return holdTo;
    float t = static_cast<float>(std::clamp((now - holdStart) / holdSeconds, 0.0, 1.0));
    return holdFrom + (holdTo - holdFrom) * t;
}

double AudioSystem::Voice::PlayedSeconds(double now) const {
    // A negative pausedAt means not paused. It can also lie in the future while a pause is still
    // fading out, and the max then counts no paused time yet. Example: start 10, pausedTotal 1,
    // pausedAt 15, now 18 gives 4 s paused and 4 s played.
    double paused = pausedTotal + (pausedAt >= 0 ? std::max(0.0, now - pausedAt) : 0.0);
    return std::max(0.0, now - start - paused);
}

// ---- set-up ----

AudioSystem::AudioSystem(bool headless) : backend_(std::make_unique<HeadlessAudioBackend>()) {
    // A windowed app gives us its device backend through SetBackend; until then we stay silent.
    (void)headless;
    channels_.resize(kDefaultEffectChannels);
    backend_->SetEffectChannels(kDefaultEffectChannels);
}

AudioSystem::~AudioSystem() = default;

// Start, end, pause, fade and mix stamps all come from this one clock; they can be compared only
// as long as that stays so.
double AudioSystem::Now() { return Time::unscaledTime; }

void AudioSystem::WarnUnknownClipOnce(const std::string& clip, const char* consequence) {
    // Asked for again and again (every hit of a fight): look before building anything.
    if (warned_.count(clip)) return;
    // Keyed by the clip name alone: a name first missed as an effect logs nothing more when it is
    // later missed as music.
    warned_.insert(clip);
    Log::Warn("audio: no clip \"{}\"; {}", clip, consequence);
}

// Null once SetBackend has installed a backend of another type.
HeadlessAudioBackend* AudioSystem::headless() { return dynamic_cast<HeadlessAudioBackend*>(backend_.get()); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        Log::Error("audio: SetBackend was given no backend; the current one stays");
        return;
    }
    // Sounds are stopped while backend_ is still the old device. Effects are not carried over, so
    // their channels are marked free.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].active) backend_->StopEffect(static_cast<int>(i));
    for (int v = 0; v < 2; ++v)
        if (voices_[v].active) backend_->StopMusic(v);
    for (Channel& c : channels_) c.active = false;

    // The new backend gets the channel count and every clip, under the same ids as before, ahead
    // of the swap, because the PlayMusic call below refers to a clip by id.
    backend->SetEffectChannels(effectChannelCount());
    for (std::size_t i = 0; i < clips_.size(); ++i)
        backend->LoadClip(static_cast<AudioClipId>(i + 1), *clips_[i]);
    backend_ = std::move(backend);

    // The track goes on from its start on the new device; a fading-out one is dropped.
    const double now = Now();
    for (int v = 0; v < 2; ++v) {
        Voice& voice = voices_[v];
        if (!voice.active) continue;
        if (v != currentVoice_ || voice.stopWhenFaded) {
            voice = Voice{};
            continue;
        }
        // Read before pausedAt is overwritten. A track still fading towards its pause counts as
        // paused already.
        const bool paused = voice.pausedAt >= 0;
        voice.start = now;
        voice.pausedTotal = 0;
        voice.pausedAt = paused ? now : -1;
        // Zero lengths settle both ramps at their targets, so a fade-in or resume that was under
        // way is finished at once.
        voice.fadeSeconds = 0;
        voice.fadeTo = 1;
        voice.holdSeconds = 0;
        voice.holdTo = paused ? 0.0f : 1.0f;
        voice.sentGain = VoiceSteadyGain(voice);
        backend_->PlayMusic(v, voice.clip, voice.sentGain, voice.loop, 0.0f);
        if (paused) backend_->PauseMusic(v, true, 0.0f);
    }
}

// ---- clips ----

void AudioSystem::RegisterClip(const std::string& name, std::vector<std::int16_t> samples, int sampleRate,
                               float musicDuck) {
    if (name.empty()) throw std::invalid_argument("audio: a clip needs a name");
    if (samples.empty()) throw std::invalid_argument(fmt::format("audio: clip \"{}\" has no samples", name));
    if (sampleRate < 1000 || sampleRate > 192000)
        throw std::invalid_argument(fmt::format(
            "audio: clip \"{}\" has sample rate {}; it must lie in 1000..192000", name, sampleRate));

    // Built before the lookup, so the old clip is still untouched if making the new one throws.
    auto clip =
        std::make_unique<AudioClip>(AudioClip{name, std::move(samples), sampleRate, Unit(musicDuck, 1.0f)});
    // The lookup also takes in a pending clip of this name. That one is registered first and then
    // replaced here, so it cannot overwrite the newer sound later.
    if (AudioClipId id = FindClipId(name)) {
        // Whatever plays the old sound stops with it.
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].active && channels_[i].clip == id) {
                backend_->StopEffect(static_cast<int>(i));
                channels_[i].active = false;
            }
        for (int v = 0; v < 2; ++v)
            if (voices_[v].active && voices_[v].clip == id) {
                StopVoice(v);
                if (currentVoice_ == v) currentVoice_ = -1;
            }
        backend_->UnloadClip(id);
        // The new clip takes over the old slot, so the id stays the same for this name.
        clips_[id - 1] = std::move(clip);
        backend_->LoadClip(id, *clips_[id - 1]);
        return;
    }
    clips_.push_back(std::move(clip));
    // Ids are the list index plus one, so the size after push_back is the new clip's id; 0 is left
    // to mean not found.
    backend_->LoadClip(static_cast<AudioClipId>(clips_.size()), *clips_.back());
}

void AudioSystem::RegisterClipLater(const std::string& name,
                                    std::function<std::vector<std::int16_t>()> render, int sampleRate) {
    if (name.empty()) throw std::invalid_argument("audio: a clip needs a name");
    // A newer request replaces an older one of the same name, keeping names in pending_ unique.
    // Dropping a render that is still running on a thread waits for it, since the future comes
    // from std::async.
    std::erase_if(pending_, [&](const PendingClip& p) { return p.name == name; });
    // Without threads the clip is made on the main thread, in a later Update.
    pending_.push_back(
        {name, std::async(kHasThreads ? std::launch::async : std::launch::deferred, std::move(render)),
         sampleRate});
}

void AudioSystem::TakePending(std::size_t index) {
    // Moved out and erased before registering: RegisterClip calls FindClipId, which would
    // otherwise find this same entry in pending_ and come back here.
    PendingClip clip = std::move(pending_[index]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
    try {
        // get() waits for a running render, or runs a deferred one on this thread. It also
        // rethrows what the render threw, so that and a refusal by RegisterClip both end up in the
        // log below.
        RegisterClip(clip.name, clip.samples.get(), clip.sampleRate);
    } catch (const std::exception& e) {
        Log::Error("audio: clip \"{}\" could not be made: {}", clip.name, e.what());
    }
}

AudioClipId AudioSystem::FindClipId(const std::string& name) const {
    // A clip still being made is waited for by whoever asks for it first; the lookup is const to
    // its callers, and taking the clip in is what a later Update would do anyway.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].name == name) {
            const_cast<AudioSystem*>(this)->TakePending(i);
            break;
        }
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i]->name == name) return static_cast<AudioClipId>(i + 1);
    return 0;
}

// Can block until a pending clip of this name is made, and gives false if making it failed.
bool AudioSystem::HasClip(const std::string& name) const { return FindClipId(name) != 0; }

// The clip belongs to clips_ through its own allocation, so the pointer survives other clips being
// added but not this name being registered again.
const AudioClip* AudioSystem::FindClip(const std::string& name) const {
    AudioClipId id = FindClipId(name);
    return id ? clips_[id - 1].get() : nullptr;
}

float AudioSystem::ClipLength(const std::string& name) const {
    const AudioClip* c = FindClip(name);
    return c ? c->Length() : 0.0f;
}

// ---- effects ----

float AudioSystem::EffectBusGain() const {
    // Example: master 0.5, effects setting 0.8 and a mix of 0.5 give 0.2, which is then scaled by
    // each effect's own volume.
    return muted_ ? 0.0f : master_ * effectsSetting_ * CurrentMix().effects;
}

AudioHandle AudioSystem::PlayEffect(const std::string& clip, float volume, float pitch) {
    // Nothing is started while muted, so unmuting does not bring in the tail of an effect asked
    // for earlier.
    if (muted_) return {};
    AudioClipId id = FindClipId(clip);
    if (!id) {
        WarnUnknownClipOnce(clip, "the effect is silent");
        return {};
    }
    volume = Unit(volume, 1.0f);
    pitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;

    const double now = Now();
    // Channels whose sound has ended stay marked active until this runs; without it they would
    // count towards the clip limit and could push out a sound still playing.
    ReleaseFinished(now);
    int pick = -1;
    // The clip at its limit: its own oldest voice makes room.
    int sameClip = 0, oldestSame = -1;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Channel& c = channels_[i];
        if (!c.active || c.clip != id) continue;
        ++sameClip;
        if (oldestSame < 0 || c.start < channels_[oldestSame].start) oldestSame = static_cast<int>(i);
    }
    // Checked before looking for a free channel, so the limit holds even when channels are idle.
    if (sameClip >= maxVoicesPerClip_) pick = oldestSame;
    for (std::size_t i = 0; i < channels_.size() && pick < 0; ++i)
        if (!channels_[i].active) pick = static_cast<int>(i);
    if (pick < 0) {  // all busy: the oldest makes room
        pick = 0;
        for (std::size_t i = 1; i < channels_.size(); ++i)
            if (channels_[i].start < channels_[pick].start) pick = static_cast<int>(i);
    }

    Channel& c = channels_[pick];
    c.clip = id;
    c.start = now;
    // Pitch changes the playing time: a 2 s clip at pitch 0.5 ends 4 s from now.
    c.end = now + clips_[id - 1]->Length() / pitch;
    c.volume = volume;
    c.pitch = pitch;
    // A new serial for each start makes the handle of a sound that was pushed off this channel
    // stale.
    c.serial = nextSerial_++;
    c.active = true;
    c.sentGain = EffectBusGain() * volume;
    backend_->PlayEffect(pick, id, c.sentGain, pitch);
    return {pick, c.serial};
}

bool AudioSystem::IsPlaying(AudioHandle h) const {
    if (h.channel < 0 || h.channel >= effectChannelCount()) return false;
    const Channel& c = channels_[h.channel];
    // The serial tells this sound from a later one on the same channel. The end time is tested
    // too, because active is only cleared by the next ReleaseFinished.
    return c.active && c.serial == h.serial && Now() < c.end;
}

void AudioSystem::StopEffect(AudioHandle h) {
    if (!IsPlaying(h)) return;
    backend_->StopEffect(h.channel);
    channels_[h.channel].active = false;
}

void AudioSystem::StopAllEffects() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].active) {
            backend_->StopEffect(static_cast<int>(i));
            channels_[i].active = false;
        }
}

int AudioSystem::PlayingEffectCount() const {
    const double now = Now();
    int n = 0;
    for (const Channel& c : channels_) n += c.active && now < c.end;
    return n;
}

void AudioSystem::SetEffectChannelCount(int count) {
    if (count < 1 || count > kMaxEffectChannels) {
        Log::Warn("audio: {} effect channels asked for; using {}", count,
                  std::clamp(count, 1, kMaxEffectChannels));
        count = std::clamp(count, 1, kMaxEffectChannels);
    }
    // Channels about to be cut off are stopped while the backend still has them; lower channels
    // keep playing.
    for (std::size_t i = count; i < channels_.size(); ++i)
        if (channels_[i].active) backend_->StopEffect(static_cast<int>(i));
    channels_.resize(count);
    backend_->SetEffectChannels(count);
}

void AudioSystem::SetMaxVoicesPerClip(int count) {
    if (count < 1 || count > kMaxEffectChannels)
        Log::Warn("audio: {} voices per clip asked for; using {}", count,
                  std::clamp(count, 1, kMaxEffectChannels));
    // Takes effect at the next PlayEffect and stops nothing. With four voices sounding and a new
    // limit of 2, each new play replaces the oldest, so the count falls only as voices end.
    maxVoicesPerClip_ = std::clamp(count, 1, kMaxEffectChannels);
}

int AudioSystem::PlayingCount(const std::string& clip) const {
    const AudioClipId id = FindClipId(clip);
    if (!id) return 0;
    const double now = Now();
    int n = 0;
    for (const Channel& c : channels_) n += c.active && c.clip == id && now < c.end;
    return n;
}

// ---- music ----

float AudioSystem::MusicBusGain() const {
    return muted_ ? 0.0f : master_ * musicSetting_ * CurrentMix().music;
}

// Leaves out the fade and hold levels: the backend receives this steady gain and runs the ramps
// itself from the durations it is given.
float AudioSystem::VoiceSteadyGain(const Voice&) const { return MusicBusGain() * trackVolume_; }

bool AudioSystem::VoiceEnded(const Voice& v, double now) const {
    // A looping voice never ends, and a paused one does not either, because its played time stands
    // still.
    return !v.loop && v.PlayedSeconds(now) >= clips_[v.clip - 1]->Length();
}

void AudioSystem::StopVoice(int v) {
    if (voices_[v].active) backend_->StopMusic(v);
    voices_[v] = Voice{};
}

void AudioSystem::PlayMusic(const std::string& clip, MusicOptions options) {
    AudioClipId id = FindClipId(clip);
    if (!id) {
        WarnUnknownClipOnce(clip, "the music stays as it was");
        return;
    }
    const double now = Now();
    const float fade = Seconds(options.fadeSeconds);
    const int old = currentVoice_;
    // The new track takes the voice that is not current, so the old one can fade out beside it.
    // Asking for the clip already playing restarts it in the same way.
    const int next = old < 0 ? 0 : 1 - old;
    StopVoice(next);  // still fading out from an earlier switch
    if (old >= 0 && voices_[old].active) {
        Voice& o = voices_[old];
        if (fade > 0.0f && !o.Held(now)) {
            // Starts from the present level, so a track only half faded in goes down from 0.5
            // without a jump. It must be read before the other fade fields change, since FadeLevel
            // uses them.
            o.fadeFrom = o.FadeLevel(now);
            o.fadeTo = 0.0f;
            o.fadeStart = now;
            o.fadeSeconds = fade;
            o.stopWhenFaded = true;
            backend_->FadeOutMusic(old, fade);
        } else {
            StopVoice(old);
        }
    }

    trackVolume_ = Unit(options.volume, 1.0f);
    Voice& v = voices_[next];
    v = Voice{};
    v.clip = id;
    v.active = true;
    v.loop = options.loop;
    v.start = now;
    v.fadeStart = now;
    v.fadeFrom = fade > 0.0f ? 0.0f : 1.0f;
    v.fadeTo = 1.0f;
    v.fadeSeconds = fade;
    v.sentGain = VoiceSteadyGain(v);
    backend_->PlayMusic(next, id, v.sentGain, v.loop, fade);
    currentVoice_ = next;
}

void AudioSystem::StopMusic(float fadeSeconds) {
    const int cur = currentVoice_;
    // Cleared first, so the queries report no music while the voice is still fading;
    // ReleaseFinished frees that voice when its fade is over.
    currentVoice_ = -1;
    if (cur < 0 || !voices_[cur].active) return;
    Voice& v = voices_[cur];
    const float fade = Seconds(fadeSeconds);
    const double now = Now();
    if (fade <= 0.0f || v.Held(now)) {
        StopVoice(cur);
        return;
    }
    v.fadeFrom = v.FadeLevel(now);
    v.fadeTo = 0.0f;
    v.fadeStart = now;
    v.fadeSeconds = fade;
    v.stopWhenFaded = true;
    backend_->FadeOutMusic(cur, fade);
}

void AudioSystem::PauseMusic(float fadeSeconds) {
    if (currentVoice_ < 0) return;
    Voice& v = voices_[currentVoice_];
    if (!v.active || v.pausedAt >= 0) return;
    StopVoice(1 - currentVoice_);  // a track fading out has nothing left to say
    const double now = Now();
    const float fade = Seconds(fadeSeconds);
    v.holdFrom = v.HoldLevel(now);
    v.holdTo = 0.0f;
    v.holdStart = now;
    v.holdSeconds = fade;
    // The track is still heard during the fade, so its clock stops only at the end of it. A pause
    // at 10 with a 0.5 s fade sets 10.5, and the position runs on until then.
    v.pausedAt = now + fade;
    backend_->PauseMusic(currentVoice_, true, fade);
}

void AudioSystem::ResumeMusic(float fadeSeconds) {
    if (currentVoice_ < 0) return;
    Voice& v = voices_[currentVoice_];
    if (!v.active || v.pausedAt < 0) return;
    const double now = Now();
    const float fade = Seconds(fadeSeconds);
    // Must come before pausedAt is cleared. With pausedAt 10.5, resuming at 12 adds 1.5 s;
    // resuming at 10.2, in mid-fade, adds nothing because the track never stopped.
    v.pausedTotal += std::max(0.0, now - v.pausedAt);
    v.pausedAt = -1;
    v.holdFrom = v.HoldLevel(now);
    v.holdTo = 1.0f;
    v.holdStart = now;
    v.holdSeconds = fade;
    backend_->PauseMusic(currentVoice_, false, fade);
}

void AudioSystem::SetMusicTrackVolume(float volume) {
    // A volume that is not a number leaves the present one in place.
    trackVolume_ = Unit(volume, trackVolume_);
    PushGains();
}

const std::string& AudioSystem::musicClip() const {
    // Gives the reference something lasting to point to when there is no track.
    static const std::string none;
    if (currentVoice_ < 0) return none;
    const Voice& v = voices_[currentVoice_];
    // A track can run out between two Updates, before ReleaseFinished clears its voice, so the end
    // is checked here as well.
    if (!v.active || VoiceEnded(v, Now())) return none;
    return clips_[v.clip - 1]->name;
}

bool AudioSystem::IsMusicPlaying() const {
    // A non-empty name implies a valid currentVoice_, because RegisterClip refuses empty names;
    // that is what allows the indexing here and in the queries below.
    return !musicClip().empty() && voices_[currentVoice_].pausedAt < 0;
}

bool AudioSystem::IsMusicPaused() const {
    return !musicClip().empty() && voices_[currentVoice_].pausedAt >= 0;
}

float AudioSystem::MusicPosition() const {
    if (musicClip().empty()) return 0.0f;
    const Voice& v = voices_[currentVoice_];
    const double length = clips_[v.clip - 1]->Length();
    const double played = v.PlayedSeconds(Now());
    // Example: 65 s played of a looping 30 s clip gives position 5; without looping the position
    // stops at 30.
    return static_cast<float>(v.loop ? std::fmod(played, length) : std::min(played, length));
}

float AudioSystem::MusicGainNow() const {
    if (musicClip().empty()) return 0.0f;
    const Voice& v = voices_[currentVoice_];
    // The level after both ramps, unlike sentGain. Example: steady 0.8, halfway through a fade-in
    // and not paused, gives 0.4.
    return VoiceSteadyGain(v) * v.FadeLevel(Now()) * v.HoldLevel(Now());
}

// ---- settings and snapshots ----

void AudioSystem::SetMasterVolume(float v) {
    master_ = Unit(v, master_);
    PushGains();
}

void AudioSystem::SetMusicVolume(float v) {
    musicSetting_ = Unit(v, musicSetting_);
    PushGains();
}

void AudioSystem::SetEffectsVolume(float v) {
    effectsSetting_ = Unit(v, effectsSetting_);
    PushGains();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    PushGains();
}

void AudioSystem::DefineSnapshot(const std::string& name, MixerSnapshot s) {
    if (name.empty()) {
        Log::Warn("audio: a snapshot needs a name; ignored");
        return;
    }
    s.music = Unit(s.music, 1.0f);
    s.effects = Unit(s.effects, 1.0f);
    // Replaces a snapshot of the same name. A mix already using it does not change, since
    // TransitionTo copied the values.
    snapshots_[name] = s;
}

bool AudioSystem::HasSnapshot(const std::string& name) const { return snapshots_.count(name) != 0; }

void AudioSystem::TransitionTo(const std::string& name, float seconds) {
    auto it = snapshots_.find(name);
    if (it == snapshots_.end()) {
        Log::Warn("audio: no mixer snapshot \"{}\"; the mix stays as it is", name);
        return;
    }
    // Taken before the target and times change, so an interrupted transition goes on from its
    // present blend. Music going from 1 to 0.4 over 2 s and cut short after 1 s starts the next
    // one at 0.7.
    mixFrom_ = CurrentMix();
    mixTo_ = it->second;
    mixStart_ = Now();
    mixSeconds_ = Seconds(seconds);
    snapshotName_ = name;
    PushGains();
}

MixerSnapshot AudioSystem::CurrentMix() const {
    if (mixSeconds_ <= 0.0f) return mixTo_;
    float t = static_cast<float>(std::clamp((Now() - mixStart_) / mixSeconds_, 0.0, 1.0));
    return {mixFrom_.music + (mixTo_.music - mixFrom_.music) * t,
            mixFrom_.effects + (mixTo_.effects - mixFrom_.effects) * t};
}

float AudioSystem::DecibelsToGain(float decibels) {
    if (!std::isfinite(decibels) || decibels <= kSilenceDecibels) return 0.0f;
    // -20 dB gives 0.1. Values above 0 dB are not capped: +20 dB gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioSystem::GainToDecibels(float gain) {
    // Also keeps zero and negative gains away from the logarithm. A gain of 0.5 gives about -6 dB.
    if (!std::isfinite(gain) || gain <= 1e-4f) return kSilenceDecibels;
    return std::max(kSilenceDecibels, 20.0f * std::log10(gain));
}

// ---- per frame ----

void AudioSystem::ReleaseFinished(double now) {
    // The backend gets no stop call for effects that ran to their end; only the record is freed.
    for (Channel& c : channels_)
        if (c.active && now >= c.end) c.active = false;
    for (int v = 0; v < 2; ++v) {
        Voice& voice = voices_[v];
        if (!voice.active) continue;
        // A voice with stopWhenFaded is never the current one, since PlayMusic and StopMusic move
        // currentVoice_ away from it, so only the branch below has to clear currentVoice_.
        if (voice.stopWhenFaded && now >= voice.fadeStart + voice.fadeSeconds) {
            StopVoice(v);
        } else if (VoiceEnded(voice, now)) {
            StopVoice(v);
            if (currentVoice_ == v) currentVoice_ = -1;
        }
    }
}

void AudioSystem::PushGains() {
    const float effects = EffectBusGain();
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (!c.active) continue;
        float g = effects * c.volume;
        // Compared with the last gain sent, not last frame's, so a slow drift adds up until it is
        // passed on.
        if (std::fabs(g - c.sentGain) > kGainEpsilon) {
            c.sentGain = g;
            backend_->SetEffectGain(static_cast<int>(i), g);
        }
    }
    for (int v = 0; v < 2; ++v) {
        Voice& voice = voices_[v];
        // A voice fading out keeps the gain it left with; trackVolume_ may already belong to the
        // track that replaced it.
        if (!voice.active || voice.stopWhenFaded) continue;
        float g = VoiceSteadyGain(voice);
        if (std::fabs(g - voice.sentGain) > kGainEpsilon) {
            voice.sentGain = g;
            backend_->SetMusicGain(v, g);
        }
    }
}

void AudioSystem::Update() {
    for (std::size_t i = 0; i < pending_.size();) {
        // A zero wait only asks for the state and does not start a deferred render.
        const std::future_status status = pending_[i].samples.wait_for(std::chrono::seconds(0));
        if (status == std::future_status::deferred) {
            TakePending(i);  // made here and now: one such clip per frame
            break;
        }
        // TakePending erases the entry, so the next one moves to index i, which therefore advances
        // only past clips still being made.
        if (status == std::future_status::ready)
            TakePending(i);
        else
            ++i;
    }
    // Ended sounds are released first, so PushGains sends nothing for them. Calling it each frame
    // is what makes a running mix transition audible.
    ReleaseFinished(Now());
    PushGains();
    backend_->Update();
}

}  // namespace engine
