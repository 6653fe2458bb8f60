// Renders every effect and music loop of the content folder to WAV files, for
// listening and for measuring with sox, and prints each one's length and peak.
//
//   build/release/tools/sound_render/sound_render OUT_DIR [CONTENT_DIR]
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"

namespace {

// Returns the stream's state after the write: a file that cannot be opened leaves the stream
// failed, so the write does nothing and the result is false. The row is printed in either case.
bool Write(const std::filesystem::path& path, const engine::audio::SoundClip& clip) {
  const std::vector<uint8_t> bytes = engine::audio::EncodeWav(clip);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A peak of 1.0 prints as 0 dBFS and 0.5 as about -6.02. The 1e-6 floor makes a silent clip
  // print -120 instead of minus infinity.
  std::printf("%-16s %6.3f s  peak %6.2f dBFS  %s\n", clip.name.c_str(), clip.Duration(),
              20.0 * std::log10(std::max(clip.peak, 1e-6f)), path.string().c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: sound_render OUT_DIR [CONTENT_DIR]\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  const std::string contentDir = argc == 3 ? argv[2] : KELVASH_CONTENT_DIR;
  try {
    // Creates missing parent folders too and accepts an existing folder; a failure throws and ends
    // in the catch below with exit code 1.
    std::filesystem::create_directories(outDir);
    engine::AssetDatabase assets(contentDir);
    const engine::audio::SoundBank bank = engine::audio::SoundBank::Load(assets);
    bool ok = true;
    for (size_t i = 0; i < bank.SoundCount(); ++i) {
      const auto& clip = bank.GetSound(static_cast<int>(i)).clip;
      // The &= still calls Write after an earlier failure, so one bad file does not stop the rest;
      // the exit code is decided after both loops.
      ok &= Write(outDir / (clip.name + ".wav"), clip);
    }
    for (size_t i = 0; i < bank.MusicCount(); ++i) {
      const engine::audio::SoundClip clip = bank.RenderMusic(static_cast<int>(i));
      // The prefix keeps a loop from overwriting an effect of the same name.
      ok &= Write(outDir / ("music_" + clip.name + ".wav"), clip);
    }
    std::printf("rendered %zu effects in %.1f ms\n", bank.SoundCount(), bank.RenderSeconds() * 1000.0);
    if (!ok) {
      std::fprintf(stderr, "sound_render: could not write to %s\n", outDir.string().c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound_render: %s\n", e.what());
    return 1;
  }
  return 0;
}
