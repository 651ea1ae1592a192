// What the sound costs at start-up: opening the bank (the sources only), reading
// the rendered samples, opening the silent back end, and, for comparison, rendering
// a tune from its source, which the build does so that the game need not.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/sound/silent_audio.h"
#include "platform/sound/sound_bank.h"
#include "platform/sound/sound_render.h"

namespace bs {
namespace {

const std::filesystem::path kSoundFolder = std::filesystem::path(BUGSTAGE_CONTENT_DIR) / "sound";

// Launch: the lengths of every sound, from the sources.
void BM_OpenSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::open(kSoundFolder);
        benchmark::DoNotOptimize(bank.ticks("title"));
    }
}
BENCHMARK(BM_OpenSoundBank)->Unit(benchmark::kMillisecond);

// The bank and the silent back end made from it: all the headless runner needs.
void BM_OpenSilentAudio(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::open(kSoundFolder);
        SilentAudio audio(bank);
        benchmark::DoNotOptimize(audio.play("title", true));
    }
}
BENCHMARK(BM_OpenSilentAudio)->Unit(benchmark::kMillisecond);

// The title: its music must be ready when the title scene starts it.
void BM_LoadTitleMusic(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::open(kSoundFolder);
        benchmark::DoNotOptimize(bank.pcm("title")->samples.data());
    }
}
BENCHMARK(BM_LoadTitleMusic)->Unit(benchmark::kMillisecond);

// Everything, as the mixer's loader reads it in the background.
void BM_LoadWholeBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::open(kSoundFolder);
        for (const std::string& name : bank.names()) {
            benchmark::DoNotOptimize(bank.pcm(name)->samples.data());
        }
    }
}
BENCHMARK(BM_LoadWholeBank)->Unit(benchmark::kMillisecond);

// What the game would pay if the rendered file were missing.
void BM_RenderTitleFromSource(benchmark::State& state) {
    const SoundBank bank = SoundBank::open(kSoundFolder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderSound(*bank.source("title")).samples.data());
    }
}
BENCHMARK(BM_RenderTitleFromSource)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bs
