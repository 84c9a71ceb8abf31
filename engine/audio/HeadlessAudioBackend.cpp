/*
 * Turns sound commands into start records, a current slot for each channel and voice, and matching
 * calls on a SoftwareMix that can be recorded. Commands that change what plays call CatchUp first,
 * so the time since the last call is mixed with the old state and the new one begins at the
 * present sample. While recording, CatchUp appends 16-bit samples to recorded_, whose size is also
 * the position Mark gives its cues. Clips are found by id in two maps that LoadClip and UnloadClip
 * keep in step.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/WavFile.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace engine {

namespace {
// Handed out by reference for a channel or voice that does not exist, so it must outlive the call.
const HeadlessAudioBackend::Slot kEmpty{};
}  // namespace

// The cue goes at the end of recorded_, so callers run CatchUp first; otherwise it would land too
// early. 0.5 s at 44100 Hz gives a length of 22050 frames, and 0 s gives a point.
void HeadlessAudioBackend::Mark(std::string label, double seconds) {
    if (!recording_) return;
    const auto length = static_cast<std::uint32_t>(std::max(0LL, std::llround(seconds * recordRate_)));
    cues_.push_back({static_cast<std::uint32_t>(recorded_.size()), length, std::move(label)});
}

void HeadlessAudioBackend::Record(AudioRecord record) {
    if (records_.capacity() < kMaxRecords) records_.reserve(kMaxRecords);
    // A full list drops 2048 entries in one go, so the cost of shifting the rest is not paid on
    // every start.
    if (records_.size() >= kMaxRecords)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    records_.push_back(std::move(record));
}

int HeadlessAudioBackend::CountPlays(const std::string& clip) const {
    int n = 0;
    for (const AudioRecord& r : records_) n += r.clip == clip;
    return n;
}

const HeadlessAudioBackend::Slot& HeadlessAudioBackend::effect(int channel) const {
    return channel >= 0 && channel < effectChannels() ? effects_[channel] : kEmpty;
}

const HeadlessAudioBackend::Slot& HeadlessAudioBackend::music(int voice) const {
    return voice == 0 || voice == 1 ? music_[voice] : kEmpty;
}

HeadlessAudioBackend::Slot* HeadlessAudioBackend::EffectSlot(int channel) {
    if (channel >= 0 && channel < effectChannels()) return &effects_[channel];
    Log::Error("headless audio: effect channel {} does not exist", channel);
    return nullptr;
}

HeadlessAudioBackend::Slot* HeadlessAudioBackend::MusicSlot(int voice) {
    if (voice == 0 || voice == 1) return &music_[voice];
    Log::Error("headless audio: music voice {} does not exist", voice);
    return nullptr;
}

void HeadlessAudioBackend::SetEffectChannels(int count) {
    CatchUp();
    effects_.resize(count > 0 ? count : 0);
    mix_.SetEffectChannels(effectChannels());
}

void HeadlessAudioBackend::LoadClip(AudioClipId id, const AudioClip& clip) {
    names_[id] = clip.name;
    // Keeps the address, not a copy: the clip has to stay in place until UnloadClip.
    clips_[id] = &clip;
}

void HeadlessAudioBackend::UnloadClip(AudioClipId id) {
    // The stretch up to now may still read the clip's samples, so it is mixed before the clip is
    // forgotten.
    CatchUp();
    if (auto c = clips_.find(id); c != clips_.end()) {
        mix_.Forget(c->second);
        clips_.erase(c);
    }
    auto it = names_.find(id);
    if (it == names_.end()) return;
    // Slots hold names, not ids, hence the comparison with it->second; the entry is erased last
    // because both loops read it.
    for (Slot& s : effects_)
        if (s.clip == it->second) s = Slot{};
    for (Slot& s : music_)
        if (s.clip == it->second) s = Slot{};
    names_.erase(it);
}

void HeadlessAudioBackend::PlayEffect(int channel, AudioClipId clip, float gain, float pitch) {
    CatchUp();
    Slot* s = EffectSlot(channel);
    auto name = names_.find(clip);
    if (!s || name == names_.end()) return;
    *s = Slot{name->second, gain, false, false};
    Record({AudioRecordKind::Effect, name->second, gain, pitch, Time::unscaledTime, channel, 0.0f, false});
    mix_.PlayEffect(channel, clips_[clip], gain, pitch);
    // Pitch scales the region: a 1 s clip at pitch 2 is marked as 0.5 s long.
    if (const AudioClip* c = clips_[clip]; c && pitch > 0.0f) Mark(name->second, c->Length() / pitch);
}

void HeadlessAudioBackend::SetEffectGain(int channel, float gain) {
    CatchUp();
    if (Slot* s = EffectSlot(channel)) {
        s->gain = gain;
        mix_.SetEffectGain(channel, gain);
    }
}

void HeadlessAudioBackend::StopEffect(int channel) {
    CatchUp();
    if (Slot* s = EffectSlot(channel)) {
        *s = Slot{};
        mix_.StopEffect(channel);
    }
}

void HeadlessAudioBackend::PlayMusic(int voice, AudioClipId clip, float gain, bool loop,
                                     float fadeInSeconds) {
    CatchUp();
    Slot* s = MusicSlot(voice);
    auto name = names_.find(clip);
    if (!s || name == names_.end()) return;
    *s = Slot{name->second, gain, false, false};
    Record(
        {AudioRecordKind::Music, name->second, gain, 1.0f, Time::unscaledTime, voice, fadeInSeconds, loop});
    mix_.PlayMusic(voice, clips_[clip], gain, loop, fadeInSeconds, Time::unscaledTime);
    Mark("music " + name->second, 0.0);
}

void HeadlessAudioBackend::FadeOutMusic(int voice, float seconds) {
    CatchUp();
    Slot* s = MusicSlot(voice);
    if (!s) return;
    mix_.FadeOutMusic(voice, seconds, Time::unscaledTime);
    // The slot follows commands, not the mix's progress: after a timed fade it keeps its clip and
    // fadingOut until a later command or unload resets it.
    if (seconds <= 0.0f)
        *s = Slot{};
    else
        s->fadingOut = true;
}

void HeadlessAudioBackend::SetMusicGain(int voice, float gain) {
    CatchUp();
    if (Slot* s = MusicSlot(voice)) {
        s->gain = gain;
        mix_.SetMusicGain(voice, gain);
    }
}

void HeadlessAudioBackend::PauseMusic(int voice, bool paused, float fadeSeconds) {
    CatchUp();
    if (Slot* s = MusicSlot(voice); s && !s->clip.empty()) {
        s->paused = paused;
        mix_.PauseMusic(voice, paused, fadeSeconds, Time::unscaledTime);
        Mark(paused ? "music pause" : "music resume", 0.0);
    }
}

void HeadlessAudioBackend::StopMusic(int voice) {
    CatchUp();
    if (Slot* s = MusicSlot(voice)) {
        *s = Slot{};
        mix_.StopMusic(voice);
    }
}

void HeadlessAudioBackend::Update() { CatchUp(); }

void HeadlessAudioBackend::CatchUp() {
    const double now = Time::unscaledTime;
    if (now < clock_) {  // a new world started its clock again: carry on from there
        clock_ = now;
        // Moves the start so that the samples already recorded end exactly at the new time. With
        // 44100 frames at 44100 Hz and now at 0, the start becomes -1; at 0.5 the target is 66150,
        // so 22050 new frames follow.
        recordStart_ = now - static_cast<double>(recorded_.size()) / recordRate_;
        return;
    }
    if (now == clock_) return;
    if (!recording_) {
        mix_.Skip(clock_, now - clock_);
        clock_ = now;
        return;
    }
    // The target counts from the start of the recording, so rounding does not add up. Steps of
    // 1/64 s at 44100 Hz are 689.0625 frames: 64 separately rounded steps would give 44096, this
    // gives 44100.
    const auto target =
        static_cast<std::size_t>(std::max(0LL, std::llround((now - recordStart_) * recordRate_)));
    // A step too short to reach the next frame mixes nothing; its time is picked up later, because
    // `from` comes from the sample count and not from clock_.
    if (target > recorded_.size()) {
        const std::size_t frames = target - recorded_.size();
        const double from = recordStart_ + static_cast<double>(recorded_.size()) / recordRate_;
        mix_.Mix(from, frames, scratch_, keepBuses_ ? &buses_ : nullptr);
        recorded_.reserve(recorded_.size() + frames);
        for (float x : scratch_) recorded_.push_back(SoftwareMix::ToPcm16(x));
        if (keepBuses_) {
            recordedEffects_.insert(recordedEffects_.end(), buses_.effects.begin(), buses_.effects.end());
            recordedMusic_.insert(recordedMusic_.end(), buses_.music.begin(), buses_.music.end());
        }
    }
    clock_ = now;
}

bool HeadlessAudioBackend::StartRecording(int sampleRate, bool keepBuses) {
    if (sampleRate < 8000 || sampleRate > 192000) {
        Log::Error("headless audio: cannot record at {} Hz; 8000..192000 are possible", sampleRate);
        return false;
    }
    // Runs under the old rate and recording state, which the lines below replace, so sounds
    // already playing enter the new recording at their present position.
    CatchUp();
    recording_ = true;
    recordRate_ = sampleRate;
    recordStart_ = Time::unscaledTime;
    recorded_.clear();
    cues_.clear();
    keepBuses_ = keepBuses;
    recordedEffects_.clear();
    recordedMusic_.clear();
    mix_.SetRate(sampleRate);
    return true;
}

void HeadlessAudioBackend::StopRecording() {
    // Has to come before the flag is cleared, or the last stretch would be skipped instead of
    // mixed.
    CatchUp();
    recording_ = false;
}

bool HeadlessAudioBackend::SaveWav(const std::string& path, std::string* error) {
    CatchUp();
    if (recorded_.empty()) {
        if (error) *error = "nothing was recorded (start a recording and let time pass first)";
        return false;
    }
    return WriteWav(path, recordRate_, recorded_, cues_, error);
}

}  // namespace engine
