/*
 * Settles how many multisampling samples the window will ask for. ChooseMultisampling works down a
 * list: a valid flag wins and is written to disk, then the value in the file counts, and -1 is
 * what remains. Reading and writing fail softly: a bad file or a failed write becomes a warning,
 * and the call still returns a number. No state is kept between calls except the file itself.
 */
#include "app/GraphicsSetting.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SafeJson.h"

namespace app {

namespace {

constexpr const char* kFileName = "graphics.json";
constexpr std::uintmax_t kMaxFileBytes = 4096;  // one member; anything bigger is not ours

std::optional<std::filesystem::path> SettingFile(const std::string& dataDir) {
  std::optional<std::filesystem::path> overrideDir;
  if (!dataDir.empty()) overrideDir = dataDir;
  auto dir = engine::ResolveDataDir(overrideDir);
  if (!dir) return std::nullopt;
  return *dir / kFileName;
}

std::optional<int> ReadStored(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  // On failure file_size returns the largest uintmax_t, so an unreadable size lands in this branch
  // just as a file over 4096 bytes does.
  if (std::filesystem::file_size(file, ec) > kMaxFileBytes || ec) {
    engine::Log::Warning(file.string() + ": too large for the graphics setting; multisampling chosen by the machine");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto json = engine::SafeJson::ParseUntrusted(text.str(), engine::SafeJson::kDefaultMaxDepth, &error);
  int32_t samples = -1;
  if (!json || !engine::SafeJson::TryGetInt32(*json, "msaa", samples) || !IsMultisamplingChoice(samples)) {
    engine::Log::Warning(file.string() + ": no readable \"msaa\" of 0, 2, 4 or 8" +
                         (error.empty() ? "" : " (" + error + ")") + "; multisampling chosen by the machine");
    return std::nullopt;
  }
  return samples;
}

// Written beside and then renamed over the old file, so a crash never leaves half of it.
void Store(const std::filesystem::path& file, int samples) {
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The block ends the stream before the rename, so its buffered bytes are flushed and the file
    // is closed by the time it takes the final name.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"msaa", samples}}.dump() << '\n';
    if (!out) {
      engine::Log::Warning("cannot write " + temp.string() + "; the multisampling choice holds for this run only");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) engine::Log::Warning("cannot write " + file.string() + ": " + ec.message());
}

}  // namespace

bool IsMultisamplingChoice(int samples) { return samples == 0 || samples == 2 || samples == 4 || samples == 8; }

int ChooseMultisampling(const std::optional<int>& flag, const std::string& dataDir) {
  const auto file = SettingFile(dataDir);
  // A flag outside the choices, such as 3, is passed over as if absent, and the stored value
  // decides.
  if (flag && IsMultisamplingChoice(*flag)) {
    if (file) Store(*file, *flag);
    return *flag;
  }
  if (file)
    if (auto stored = ReadStored(*file)) return *stored;
  return -1;
}

}  // namespace app
