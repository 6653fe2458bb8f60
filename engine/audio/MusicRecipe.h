#pragma once
// A music loop as a pattern sequencer sees it: instruments (synth layers), named
// patterns of steps per instrument, and the song (the order the patterns play in,
// looped). Read from content/audio/music.json.
//
// A pattern line is a text of steps separated by spaces ("|" marks bars and is
// skipped): "." is a rest, "-" holds the previous note one more step; a pitched
// instrument takes note names ("C3", "F#2", "Bb4"; "C3+E3+G3" a chord; a trailing
// "!" accents), a drum takes "x" (normal), "X" (accent) or "o" (ghost).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SynthRecipe.h"

namespace engine::audio {

struct MusicInstrument {
  std::string name;
  std::vector<SynthLayer> layers;
  /// Pitched: the layers' freq and freqEnd are multiples of the note's frequency.
  bool pitched = true;
  /// Sustained: a note sounds for its steps (the layers' hold is replaced); else it plays its envelope.
  bool sustain = true;
  float gain = 1.0f;
};

struct MusicNote {
  int step = 0;         // from the pattern's start
  int steps = 1;        // length in steps
  float velocity = 0.8f;
  std::vector<int> midi;  // empty for a drum hit
};

struct MusicLine {
  int instrument = 0;  // index into MusicRecipe::instruments
  std::vector<MusicNote> notes;
};

struct MusicPattern {
  std::string name;
  int steps = 0;
  std::vector<MusicLine> lines;
};

struct MusicRecipe {
  float tempo = 120.0f;  // beats per minute
  int stepsPerBeat = 4;
  /// Loudest sample of the rendered loop.
  float peak = 0.5f;
  std::vector<MusicInstrument> instruments;
  std::vector<MusicPattern> patterns;
  std::vector<int> song;  // pattern indices, played in order and looped

  float StepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
  int TotalSteps() const;
  /// Seconds of one pass through the song.
  float Length() const { return StepSeconds() * static_cast<float>(TotalSteps()); }
};

/// A note name ("C4" = 60, "A4" = 69, "F#2", "Bb3") as a MIDI number; -1 if it is not one.
int NoteNumber(std::string_view name);
double NoteFrequency(int midi);

/// Throws ContentError naming `file` and the JSON path for anything malformed.
MusicRecipe ParseMusicRecipe(const nlohmann::json& node, const std::string& file, const std::string& where);

/// One pass through the song as mono samples; notes ringing past the end wrap to
/// the start, so the loop plays on without a seam.
std::vector<float> RenderMusic(const MusicRecipe& recipe);

}  // namespace engine::audio
