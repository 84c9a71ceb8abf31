#include "config/SoundDetailsList_SO.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/base/Threads.h"

namespace rg {

const SoundDetails* SoundDetailsList_SO::Find(SoundName name) const {
    for (const SoundDetails& d : soundDetailsList)
        if (d.soundName == name) return &d;
    return nullptr;
}

void SoundDetailsList_SO::RegisterClips(engine::AudioSystem& audio) const {
    // Rendering is pure, so each song (by far the longest clips) renders on a thread of its own
    // while this one and a few helpers make the effects; the audio system takes them all here, in name order.
    struct Rendered {
        std::vector<std::int16_t> pcm;
        int rate = 0;
        std::exception_ptr fault;
    };
    std::vector<const std::string*> names;
    std::vector<const ClipRecipe*> recipes;
    for (const auto& [name, recipe] : clips) {
        names.push_back(&name);
        recipes.push_back(&recipe);
    }
    std::vector<Rendered> rendered(recipes.size());
    auto render = [&](std::size_t i) {
        try {
            if (const auto* song = std::get_if<engine::SongRecipe>(recipes[i])) {
                rendered[i].pcm = engine::SongSynth::Render(*song);
                rendered[i].rate = song->sampleRate;
            } else {
                const auto& sound = std::get<engine::SoundRecipe>(*recipes[i]);
                rendered[i].pcm = engine::SoundSynth::Render(sound);
                rendered[i].rate = sound.sampleRate;
            }
        } catch (...) {
            rendered[i].fault = std::current_exception();
        }
    };
    // With a sound device the songs are not waited for: the first frame comes sooner, and the
    // music (asked for once the first scene has loaded) is taken in when it is made. Headless,
    // every clip is there when this returns, in name order, as tests and recordings expect.
    const bool later = audio.headless() == nullptr;
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const auto* song = std::get_if<engine::SongRecipe>(recipes[i]);
        if (!song) continue;
        if (later)
            audio.RegisterClipLater(
                *names[i], [recipe = *song] { return engine::SongSynth::Render(recipe); }, song->sampleRate);
        else if (engine::kHasThreads)
            workers.emplace_back(render, i);
        else
            render(i);
    }
    // The effects are shared out between this thread and a few helpers, one effect at a time.
    std::atomic<std::size_t> next{0};
    auto renderEffects = [&] {
        for (std::size_t i = next++; i < recipes.size(); i = next++)
            if (!std::holds_alternative<engine::SongRecipe>(*recipes[i])) render(i);
    };
    const unsigned cores = engine::kHasThreads ? std::max(1u, std::thread::hardware_concurrency()) : 1u;
    const unsigned helpers =
        std::min(3u, cores > workers.size() + 1 ? cores - 1 - static_cast<unsigned>(workers.size()) : 0u);
    for (unsigned h = 0; h < helpers; ++h) workers.emplace_back(renderEffects);
    renderEffects();
    for (std::thread& t : workers) t.join();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        if (later && std::holds_alternative<engine::SongRecipe>(*recipes[i])) continue;
        if (rendered[i].fault) std::rethrow_exception(rendered[i].fault);
        audio.RegisterClip(*names[i], std::move(rendered[i].pcm), rendered[i].rate);
    }
}

}  // namespace rg
