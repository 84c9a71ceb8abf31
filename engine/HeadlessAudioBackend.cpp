/*
 * Stands in for a sound device by keeping two kinds of state: a log of starts that only grows
 * until it is cleared, and one slot per channel or voice that each command overwrites. Clips must
 * be loaded first, since a start looks up the clip's name by its id.
 */
#include "engine/HeadlessAudioBackend.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Lets the read-only queries return a reference for a channel or voice that does not exist,
// without logging an error as the commands do.
const HeadlessAudioBackend::Slot kEmpty{};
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

// Channels that remain keep their state; a negative count leaves none.
void HeadlessAudioBackend::SetEffectChannels(int count) { effects_.resize(count > 0 ? count : 0); }

void HeadlessAudioBackend::LoadClip(AudioClipId id, const AudioClip& clip) { names_[id] = clip.name; }

// Slots hold the clip's name, not its id, so the name must be compared before its entry is erased.
// Past records stay.
void HeadlessAudioBackend::UnloadClip(AudioClipId id) {
    auto it = names_.find(id);
    if (it == names_.end()) return;
    for (Slot& s : effects_)
        if (s.clip == it->second) s = Slot{};
    for (Slot& s : music_)
        if (s.clip == it->second) s = Slot{};
    names_.erase(it);
}

// A missing channel logs an error, while a clip that is not loaded is skipped silently; neither
// adds a record.
void HeadlessAudioBackend::PlayEffect(int channel, AudioClipId clip, float gain, float pitch) {
    Slot* s = EffectSlot(channel);
    auto name = names_.find(clip);
    if (!s || name == names_.end()) return;
    *s = Slot{name->second, gain, false, false};
    records_.push_back({AudioRecordKind::Effect, name->second, gain, pitch, Time::unscaledTime, channel, 0.0f, false});
}

void HeadlessAudioBackend::SetEffectGain(int channel, float gain) {
    if (Slot* s = EffectSlot(channel)) s->gain = gain;
}

void HeadlessAudioBackend::StopEffect(int channel) {
    if (Slot* s = EffectSlot(channel)) *s = Slot{};
}

// The slot takes the full gain at once; the fade in and the looping appear only in the record.
void HeadlessAudioBackend::PlayMusic(int voice, AudioClipId clip, float gain, bool loop, float fadeInSeconds) {
    Slot* s = MusicSlot(voice);
    auto name = names_.find(clip);
    if (!s || name == names_.end()) return;
    *s = Slot{name->second, gain, false, false};
    records_.push_back(
        {AudioRecordKind::Music, name->second, gain, 1.0f, Time::unscaledTime, voice, fadeInSeconds, loop});
}

// A timed fade only sets the flag: no clock runs here, so the slot keeps its clip and gain until a
// later command or an unload replaces it. Zero seconds or less empties it at once.
void HeadlessAudioBackend::FadeOutMusic(int voice, float seconds) {
    Slot* s = MusicSlot(voice);
    if (!s) return;
    if (seconds <= 0.0f)
        *s = Slot{};
    else
        s->fadingOut = true;
}

void HeadlessAudioBackend::SetMusicGain(int voice, float gain) {
    if (Slot* s = MusicSlot(voice)) s->gain = gain;
}

void HeadlessAudioBackend::PauseMusic(int voice, bool paused) {
    // Pausing an empty voice does nothing, so a stopped voice never reads as paused.
    if (Slot* s = MusicSlot(voice); s && !s->clip.empty()) s->paused = paused;
}

void HeadlessAudioBackend::StopMusic(int voice) {
    if (Slot* s = MusicSlot(voice)) *s = Slot{};
}

}  // namespace engine
