/*
 * Parses a JSON music recipe into instruments, patterns and a song order, and renders it to one
 * loop of samples. ParseMusicRecipe works in dependency order: instruments first, then patterns
 * whose lines refer to them by index, then the song, which refers to patterns by index. Bad input
 * throws a ContentError naming the file and the JSON path, so RenderMusic can use the indices
 * unchecked. RenderMusic places each note on the step grid, draws it once per synth layer and
 * levels the finished mix.
 */
#include "engine/audio/MusicRecipe.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/audio/Synth.h"

namespace engine::audio {

int MusicRecipe::TotalSteps() const {
  int total = 0;
  // A pattern counts each time it is listed: the song A B A with 16 and 8 steps has 40.
  for (int p : song) total += patterns[static_cast<size_t>(p)].steps;
  return total;
}

// Reads a letter A to G, an optional # or b, and an octave that may be negative; malformed or
// out-of-range names give -1. "A4" is 9 + 5 * 12 = 69, "C-1" is 0, and "Cb4" is 59, the same note
// as "B3".
int NoteNumber(std::string_view name) {
  if (name.size() < 2) return -1;
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int n = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') n += 1, ++i;
  else if (name[i] == 'b') n -= 1, ++i;
  // An octave is required, so "C#" fails here, and "C-" fails at the same test after the sign.
  if (i >= name.size()) return -1;
  int octave = 0;
  bool negative = false;
  if (name[i] == '-') negative = true, ++i;
  if (i >= name.size()) return -1;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  const int midi = (octave + 1) * 12 + n;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

// Equal temperament around note 69 at 440 Hz: 12 semitones double the frequency, so note 81 gives
// 880 Hz.
double NoteFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

namespace {

MusicInstrument ParseInstrument(const std::string& name, const nlohmann::json& node, const std::string& file,
                                const std::string& where) {
  if (!node.is_object()) throw ContentError(file, where, "expected an object");
  MusicInstrument inst;
  inst.name = name;
  // Unknown keys are errors, so a misspelt setting is reported instead of silently keeping its
  // default.
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string path = where + "/" + it.key();
    const nlohmann::json& v = it.value();
    if (it.key() == "pitched" || it.key() == "sustain") {
      if (!v.is_boolean()) throw ContentError(file, path, "expected true or false");
      (it.key() == "pitched" ? inst.pitched : inst.sustain) = v.get<bool>();
    } else if (it.key() == "gain") {
      if (!v.is_number() || v.get<float>() < 0.0f) throw ContentError(file, path, "expected a non-negative number");
      inst.gain = v.get<float>();
    } else if (it.key() != "layers") {
      throw ContentError(file, path, "unknown instrument setting '" + it.key() + "'");
    }
  }
  const auto layers = node.find("layers");
  if (layers == node.end() || !layers->is_array() || layers->empty())
    throw ContentError(file, where + "/layers", "expected a non-empty array of layers");
  for (size_t i = 0; i < layers->size(); ++i) {
    const nlohmann::json& l = (*layers)[i];
    SynthLayer layer = ParseSynthLayer(l, file, where + "/layers/" + std::to_string(i));
    // RenderMusic passes the note's frequency for pitched notes and 1 for the others, so without a
    // "freq" of its own a pitched layer must sound at exactly the note.
    if (inst.pitched && !l.contains("freq")) layer.freq = 1.0f;  // a multiple of the note
    inst.layers.push_back(layer);
  }
  return inst;
}

// Reads tokens separated by blanks, each one step long except the bar mark "|", which takes no
// time. "C4 - . E4!" gives C4 at step 0 lasting two steps, a rest, and an accented E4 at step 3;
// `steps` comes back as 4.
MusicLine ParseLine(const MusicInstrument& inst, int instrument, const std::string& text, int& steps,
                    const std::string& file, const std::string& path) {
  MusicLine line;
  line.instrument = instrument;
  std::istringstream in(text);
  std::string token;
  int step = 0;
  while (in >> token) {
    if (token == "|") continue;
    if (token == ".") {
      ++step;
      continue;
    }
    if (token == "-") {
      // The last note must end exactly at this step. A '-' at the start of a line or after a rest
      // has nothing to lengthen.
      if (line.notes.empty() || line.notes.back().step + line.notes.back().steps != step)
        throw ContentError(file, path, "step " + std::to_string(step) + ": '-' holds nothing");
      ++line.notes.back().steps;
      ++step;
      continue;
    }
    MusicNote note;
    note.step = step;
    // Unpitched notes leave `midi` empty, and RenderMusic tells the two kinds apart by that.
    if (!inst.pitched) {
      if (token == "x") note.velocity = 0.7f;
      else if (token == "X") note.velocity = 1.0f;
      else if (token == "o") note.velocity = 0.45f;
      else throw ContentError(file, path, "step " + std::to_string(step) + ": expected x, X, o, '.' or '-', got '" + token + "'");
    } else {
      // The accent is stripped before the chord is split, so "C4+E4!" accents both notes. A lone
      // "!" leaves nothing and ends as an empty chord.
      if (token.back() == '!') {
        note.velocity = 1.0f;
        token.pop_back();
      }
      std::istringstream chord(token);
      std::string name;
      while (std::getline(chord, name, '+')) {
        const int midi = NoteNumber(name);
        if (midi < 0) throw ContentError(file, path, "step " + std::to_string(step) + ": '" + name + "' is not a note");
        note.midi.push_back(midi);
      }
      if (note.midi.empty()) throw ContentError(file, path, "step " + std::to_string(step) + ": empty chord");
    }
    line.notes.push_back(std::move(note));
    ++step;
  }
  steps = step;
  return line;
}

int FindInstrument(const MusicRecipe& r, const std::string& name) {
  for (size_t i = 0; i < r.instruments.size(); ++i)
    if (r.instruments[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

MusicRecipe ParseMusicRecipe(const nlohmann::json& node, const std::string& file, const std::string& where) {
  if (!node.is_object()) throw ContentError(file, where, "expected an object");
  MusicRecipe r;
  // The const operator[] used below must not be given a missing key, so the keys are checked for
  // presence before anything is read.
  for (const char* key : {"tempo", "stepsPerBeat", "peak", "instruments", "patterns", "song"})
    if (!node.contains(key)) throw ContentError(file, where, std::string("missing '") + key + "'");
  for (auto it = node.begin(); it != node.end(); ++it)
    if (it.key() != "tempo" && it.key() != "stepsPerBeat" && it.key() != "peak" && it.key() != "instruments" &&
        it.key() != "patterns" && it.key() != "song")
      throw ContentError(file, where + "/" + it.key(), "unknown music setting '" + it.key() + "'");

  const nlohmann::json& tempo = node["tempo"];
  if (!tempo.is_number() || tempo.get<float>() < 30.0f || tempo.get<float>() > 300.0f)
    throw ContentError(file, where + "/tempo", "expected beats per minute between 30 and 300");
  r.tempo = tempo.get<float>();
  const nlohmann::json& spb = node["stepsPerBeat"];
  if (!spb.is_number_integer() || spb.get<int>() < 1 || spb.get<int>() > 16)
    throw ContentError(file, where + "/stepsPerBeat", "expected an integer between 1 and 16");
  r.stepsPerBeat = spb.get<int>();
  const nlohmann::json& peak = node["peak"];
  if (!peak.is_number() || peak.get<float>() <= 0.0f || peak.get<float>() > 0.98f)
    throw ContentError(file, where + "/peak", "expected a number above 0 and at most 0.98");
  r.peak = peak.get<float>();

  const nlohmann::json& instruments = node["instruments"];
  if (!instruments.is_object() || instruments.empty())
    throw ContentError(file, where + "/instruments", "expected an object of instruments");
  for (auto it = instruments.begin(); it != instruments.end(); ++it)
    r.instruments.push_back(ParseInstrument(it.key(), it.value(), file, where + "/instruments/" + it.key()));

  const nlohmann::json& patterns = node["patterns"];
  if (!patterns.is_object() || patterns.empty())
    throw ContentError(file, where + "/patterns", "expected an object of patterns");
  for (auto it = patterns.begin(); it != patterns.end(); ++it) {
    const std::string ppath = where + "/patterns/" + it.key();
    if (!it.value().is_object()) throw ContentError(file, ppath, "expected an object of instrument lines");
    MusicPattern pattern;
    pattern.name = it.key();
    // -1 stands for a length not set yet. The first line sets it and later lines must match: 16
    // steps followed by 15 is an error. A pattern without lines keeps -1 and is refused after the
    // loop.
    pattern.steps = -1;
    for (auto line = it.value().begin(); line != it.value().end(); ++line) {
      const std::string lpath = ppath + "/" + line.key();
      const int instrument = FindInstrument(r, line.key());
      if (instrument < 0) throw ContentError(file, lpath, "no instrument '" + line.key() + "'");
      if (!line.value().is_string()) throw ContentError(file, lpath, "expected a text of steps");
      int steps = 0;
      pattern.lines.push_back(ParseLine(r.instruments[static_cast<size_t>(instrument)], instrument,
                                        line.value().get<std::string>(), steps, file, lpath));
      if (pattern.steps >= 0 && steps != pattern.steps)
        throw ContentError(file, lpath,
                           "has " + std::to_string(steps) + " steps, the pattern's other lines " +
                               std::to_string(pattern.steps));
      pattern.steps = steps;
    }
    if (pattern.steps <= 0) throw ContentError(file, ppath, "a pattern needs at least one step");
    r.patterns.push_back(std::move(pattern));
  }

  const nlohmann::json& song = node["song"];
  if (!song.is_array() || song.empty()) throw ContentError(file, where + "/song", "expected a non-empty array of pattern names");
  for (size_t i = 0; i < song.size(); ++i) {
    const std::string spath = where + "/song/" + std::to_string(i);
    if (!song[i].is_string()) throw ContentError(file, spath, "expected a pattern name");
    int found = -1;
    for (size_t p = 0; p < r.patterns.size(); ++p)
      if (r.patterns[p].name == song[i].get<std::string>()) found = static_cast<int>(p);
    if (found < 0) throw ContentError(file, spath, "no pattern '" + song[i].get<std::string>() + "'");
    // Stored as an index, so `patterns` must keep its order from here on.
    r.song.push_back(found);
  }
  return r;
}

std::vector<float> RenderMusic(const MusicRecipe& recipe) {
  const double stepSeconds = recipe.StepSeconds();
  const size_t n = static_cast<size_t>(std::lround(recipe.Length() * kSampleRate));
  std::vector<float> out(n, 0.0f);
  // Counted in whole steps. Each offset is worked out from the step total and rounded once, so
  // rounding errors do not build up along the song.
  int patternStart = 0;
  for (int p : recipe.song) {
    const MusicPattern& pattern = recipe.patterns[static_cast<size_t>(p)];
    for (const MusicLine& line : pattern.lines) {
      const MusicInstrument& inst = recipe.instruments[static_cast<size_t>(line.instrument)];
      for (const MusicNote& note : line.notes) {
        // For a sustained note, attack and hold together fill 92% of its length: 0.5 s with an
        // attack of 0.01 s gives a hold of 0.45 s. Very short notes stop at 0, since a negative
        // hold is the value used for instruments that do not sustain.
        const double noteSeconds = note.steps * stepSeconds;
        for (const SynthLayer& layer : inst.layers) {
          // A sustained note holds until just before its last step ends; its release follows.
          const float hold = inst.sustain
                                 ? static_cast<float>(std::max(0.0, noteSeconds * 0.92 - std::max(layer.attack, 0.001f)))
                                 : -1.0f;
          // A layer's own start delay can carry it past the end of the loop; the modulo then
          // brings it in at the front. It needs n above zero, and the parser's refusal of empty
          // songs and patterns without steps keeps at least one step in the recipe.
          const size_t offset =
              static_cast<size_t>(std::lround(((patternStart + note.step) * stepSeconds + layer.start) * kSampleRate)) % n;
          const float gain = inst.gain * layer.gain * note.velocity;
          if (note.midi.empty()) {
            RenderLayer(layer, gain, 1.0f, hold, offset, true, out);
          } else {
            // Chords share the loudness of one note.
            const float share = gain / std::sqrt(static_cast<float>(note.midi.size()));
            // Dividing by the square root keeps the summed power of the chord near that of one
            // note: four notes get half the gain each.
            for (int midi : note.midi)
              RenderLayer(layer, share, static_cast<float>(NoteFrequency(midi)), hold, offset, true, out);
          }
        }
      }
    }
    patternStart += pattern.steps;
  }
  // Done once on the whole mix, after overlapping notes have added up, so the balance set by the
  // gains is kept.
  NormalizePeak(out, recipe.peak);
  return out;
}

}  // namespace engine::audio
