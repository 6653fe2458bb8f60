/*
 * Loads, holds and writes two groups of save records. Initialize fills each map with default
 * records, then replaces those found in the stored envelope, turning to the previous copy when the
 * current text fails. WriteGroups later turns the live records back into text, and every store
 * write ends in WriteBatch, which adds the backups still waiting. In the per-group arrays index 0
 * is the progress group and 1 the local one; through _lastGood and _storedPrevious the load tells
 * the first write which text to keep as the previous copy.
 */
#include "game/progression/save/SaveManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/progression/save/BaseSaveData.h"
#include "game/progression/save/DateTime.h"
#include "game/progression/save/SaveJson.h"

namespace Kelvash::Save {

namespace detail {
void LogEmptyLoadText() { engine::Log::Error("String for loading is null or empty!!!"); }
void LogLoadException(std::string_view what) { engine::Log::Error(fmt::format("Save Exception {}", what)); }
}  // namespace detail

// The store is held by reference and must outlive the manager.
SaveManager::SaveManager(engine::KeyValueStore& store, SaveDataRegistry registry)
    : _store(store), _registry(std::move(registry)) {}

void SaveManager::Initialize() {
  // Read before either load, because LoadSaveDates falls back on these texts.
  _storedPrevious[0] = _store.GetString(std::string(SAVE_DATAS_KEY) + PREVIOUS_SUFFIX);
  _storedPrevious[1] = _store.GetString(std::string(LOCAL_SAVE_DATAS_KEY) + PREVIOUS_SUFFIX);
  // The defaults must be in place before the load: LoadEnvelope replaces only records whose key
  // the map already has.
  InitSaveData();
  LoadSaveDates(_saveDates, GetRawSaveDatas());
  InitLocalSaveData();
  LoadSaveDates(_localSaveDates, GetRawLocalSaveDatas());
}

void SaveManager::Tick() {
  // Any number of Save calls since the last Tick lead to a single write.
  if (!_isNeedSave) return;
  WriteGroups(true, true);
  _isNeedSave = false;
}

void SaveManager::WriteGroups(bool progress, bool local) {
  // Both groups in one transaction: one write of each key, and after a crash
  // either both new texts or both old ones. Each group's previous text goes with it.
  const char* const keys[2] = {SAVE_DATAS_KEY, LOCAL_SAVE_DATAS_KEY};
  const bool wanted[2] = {progress, local};
  std::string texts[2];
  std::string previousKeys[2];
  std::vector<engine::KeyValue> values;
  for (int g = 0; g < 2; ++g) {
    if (!wanted[g]) continue;
    texts[g] = SerializeHelpSaveDatas(CreateHelpSaveDatas(g == 0 ? _saveDates : _localSaveDates));
    values.emplace_back(keys[g], texts[g]);
    previousKeys[g] = std::string(keys[g]) + PREVIOUS_SUFFIX;
    // With A loaded, the first write stores B and keeps A as the previous copy; the next stores C
    // and keeps B. An empty _lastGood means no text is known good yet, so a previous copy in the
    // store is left alone. If both texts are equal, the store already has it.
    if (!_lastGood[g].empty() && _lastGood[g] != _storedPrevious[g]) values.emplace_back(previousKeys[g], _lastGood[g]);
  }
  // After a failed batch both fields must go on describing the texts from before it, so they are
  // updated only below this line.
  if (!WriteBatch(values)) return;
  for (int g = 0; g < 2; ++g) {
    if (!wanted[g]) continue;
    // The old good text has to become the previous copy before the new text takes its place in
    // _lastGood.
    if (!_lastGood[g].empty()) _storedPrevious[g] = _lastGood[g];
    _lastGood[g] = std::move(texts[g]);
    CheckSizeForICloud(_lastGood[g]);
  }
}

void SaveManager::InitSaveData() {
  _saveDates.Clear();
  // Set appends new keys, so the registry's order becomes the order of the records in the written
  // text.
  for (const auto& entry : _registry.Progress) _saveDates.Set(entry.Key, entry.Create());
}

void SaveManager::InitLocalSaveData() {
  _localSaveDates.Clear();
  for (const auto& entry : _registry.Local) _localSaveDates.Set(entry.Key, entry.Create());
}

void SaveManager::LoadSaveDates(SaveDataMap& map, std::string_view rawStrJson) {
  const int group = GroupOf(map);
  const std::string& previous = _storedPrevious[group];
  // With neither text in the store, as on a first run, the defaults stand and the player is told
  // nothing.
  if (rawStrJson.empty() && previous.empty()) return;
  const char* storeKey = StoreKeyOf(map);

  // A current text that is gone while its previous copy is there was lost, not never written.
  std::vector<std::string> failed;
  bool envelopeRead = false;
  if (!rawStrJson.empty()) {
    std::string reason;
    envelopeRead = LoadEnvelope(map, rawStrJson, nullptr, failed, reason);
    if (envelopeRead && failed.empty()) {
      _lastGood[group] = std::string(rawStrJson);
      return;
    }
    // The damaged text is queued as a backup before the fallback is tried, so no later write of
    // this group can go out without it.
    KeepUnreadable(storeKey, rawStrJson, envelopeRead ? "a record text in it could not be read" : reason);
    if (previous.empty()) {
      AddPlayerNotice("Part of your progress could not be read; the damaged save is kept.");
      return;
    }
  }

  // The previous copy fills in what the current text lost: every record when the
  // envelope is unreadable (or gone), else just the records that failed.
  std::vector<std::string> stillFailed;
  std::string previousReason;
  // When the envelope was readable only the failed keys are taken from the older copy. If one
  // record of ten failed, the other nine keep their newer state.
  const bool previousRead =
      LoadEnvelope(map, previous, envelopeRead ? &failed : nullptr, stillFailed, previousReason);
  if (previousRead && stillFailed.empty()) {
    engine::Log::Error(fmt::format("Stored {} was restored from \"{}{}\"", storeKey, storeKey, PREVIOUS_SUFFIX));
    AddPlayerNotice("Your save was damaged and has been restored from the previous copy.");
    // This now equals _storedPrevious, so the next write skips the previous key and the damaged
    // text never becomes the previous copy.
    _lastGood[group] = previous;
  } else {
    engine::Log::Error(fmt::format("Stored {}{} can't be fully read either ({})", storeKey, PREVIOUS_SUFFIX,
                                   previousRead ? "a record text in it could not be read" : previousReason));
    AddPlayerNotice("Part of your progress could not be read; the damaged save is kept.");
  }
}

bool SaveManager::LoadEnvelope(SaveDataMap& map, std::string_view rawStrJson, const std::vector<std::string>* only,
                               std::vector<std::string>& failed, std::string& reason) {
  std::string error;
  const std::optional<Json> envelope = SaveJson::ParseStored(rawStrJson, &error);
  // Both groups use this member name inside their envelope; what tells them apart is the store
  // key.
  const Json* records = envelope ? SaveJson::FindMember(*envelope, "SaveDatas") : nullptr;
  if (!envelope || !envelope->is_object() || !records || !records->is_object()) {
    // The tests run from the outermost problem inwards, so none of them looks into something an
    // earlier one found missing.
    reason = !envelope               ? error
             : !envelope->is_object() ? "the text is not a JSON object"
             : !records              ? "it has no \"SaveDatas\" member"
             : records->is_null()    ? "its \"SaveDatas\" member is null"
                                     : "its \"SaveDatas\" member is not an object";
    return false;
  }

  for (auto it = records->begin(); it != records->end(); ++it) {
    const std::string& key = it.key();
    if (only && std::find(only->begin(), only->end(), key) == only->end()) continue;
    // A null value is an empty text; any other non-text value is offered to the
    // record as its JSON (an object still loads, anything else fails to).
    const std::string text = it->is_string() ? it->get<std::string>() : it->is_null() ? std::string() : SaveJson::Dump(*it, false);
    std::shared_ptr<ISaveData>* slot = map.Find(key);
    if (!slot) {
      // The map gets no entry for an unregistered key, so the group's next write leaves that
      // record out.
      engine::Log::Warning(fmt::format("Unknow key {}, value : {}", key, text));
      continue;
    }
    std::shared_ptr<ISaveData> loaded = (*slot)->Load(text);
    // A null result and the unchanged record itself both count as not loaded.
    if (!loaded || loaded == *slot) {
      // Defaults stand; a non-empty text that did not load must survive the next write.
      if (!text.empty()) failed.push_back(key);
      continue;
    }
    *slot = std::move(loaded);
  }
  return true;
}

void SaveManager::AddPlayerNotice(std::string_view sentence) {
  // Both groups can report the same sentence in one run; the search keeps it from being added
  // twice.
  if (sentence.empty() || _playerNotice.find(sentence) != std::string::npos) return;
  if (!_playerNotice.empty()) _playerNotice += ' ';
  _playerNotice += sentence;
}

void SaveManager::SaveSaveDatas() { WriteGroups(true, false); }

void SaveManager::SaveLocalSaveDates() { WriteGroups(false, true); }

SaveManager::HelpSaveDatas SaveManager::CreateHelpSaveDatas(const SaveDataMap& map) {
  HelpSaveDatas help;
  // Each record is saved whether it changed or not, because the envelope replaces the stored text
  // as a whole.
  for (const auto& [key, record] : map) help.SaveDatas.Set(key, record->Save());
  return help;
}

std::string SaveManager::SerializeHelpSaveDatas(const HelpSaveDatas& help) {
  Json json;
  SaveJson::Write(json, help);
  return SaveJson::Dump(json, true);
}

std::string SaveManager::GetRawSaveDatas() const { return _store.GetString(SAVE_DATAS_KEY); }
std::string SaveManager::GetRawLocalSaveDatas() const { return _store.GetString(LOCAL_SAVE_DATAS_KEY); }

void SaveManager::SetRawSaveDatas(std::string_view text) {
  // Only the store changes here: the live records and _lastGood stay as they are, and the group's
  // next write replaces this text.
  const engine::KeyValue values[] = {{SAVE_DATAS_KEY, text}};
  WriteBatch(values);
}

void SaveManager::SetRawLocalSaveDatas(std::string_view text) {
  const engine::KeyValue values[] = {{LOCAL_SAVE_DATAS_KEY, text}};
  WriteBatch(values);
}

float SaveManager::SizeInKiBAsUtf16(std::string_view text) {
  // UTF-16 units: one per code point, two for those beyond the basic plane
  // (4-byte UTF-8 sequences). Continuation bytes add nothing.
  size_t units = 0;
  for (unsigned char c : text) {
    // A one-byte letter, a two-byte letter and a four-byte emoji give 1 + 1 + 2 = 4 units, which
    // is 8 bytes as UTF-16.
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return static_cast<float>(units * 2) / 1024.0f;
}

void SaveManager::CheckSizeForICloud(std::string_view text) {
  const float size = SizeInKiBAsUtf16(text);
  // The higher limit is tested first, since a text above it is above both. An ASCII text of
  // 262,144 characters is exactly 512 KiB and gives no warning yet.
  if (size > ERROR_SIZE_KIB)
    engine::Log::Error(fmt::format("SaveData have size {}!!! IOS have limits total 1Mb for iCloud", size));
  else if (size > WARNING_SIZE_KIB)
    engine::Log::Warning(fmt::format("SaveData have size {}!!! IOS have limits total 1Mb for iCloud", size));
}

ISaveData* SaveManager::FindSaveData(std::string_view typeName) const {
  const std::string key(typeName);
  // A name present in both groups gives the progress record. The map's shared_ptr owns the result,
  // and loading or initialising the group again may free it, so callers should fetch records after
  // Initialize.
  if (const auto* found = _saveDates.Find(key)) return found->get();
  if (const auto* found = _localSaveDates.Find(key)) return found->get();
  return nullptr;
}

void SaveManager::LogNotRegistered(std::string_view typeName) {
  engine::Log::Error(fmt::format("SaveData type {} isn't registered", typeName));
}

const char* SaveManager::StoreKeyOf(const SaveDataMap& map) const {
  // Compares addresses, not contents: a copy of the local map would count as the progress group.
  // GroupOf decides the same way, and the two must agree.
  return &map == &_localSaveDates ? LOCAL_SAVE_DATAS_KEY : SAVE_DATAS_KEY;
}

void SaveManager::KeepUnreadable(const char* storeKey, std::string_view rawText, std::string_view reason) {
  // The name is checked against the store and the queue, since a queued backup may not be written
  // yet. Later candidates end in -2, -3 and so on until one is free.
  std::string backupKey = fmt::format("{}.backup.{}", storeKey, DateTimeText::Format(DateTime::UtcNow()));
  // Two failures within one clock tick must not share a key.
  for (int n = 2; _store.HasKey(backupKey) || std::any_of(_pendingBackups.begin(), _pendingBackups.end(),
                                                             [&](const auto& p) { return p.first == backupKey; });
       ++n)
    backupKey = fmt::format("{}.backup.{}-{}", storeKey, DateTimeText::Format(DateTime::UtcNow()), n);

  _pendingBackups.emplace_back(backupKey, std::string(rawText));
  _backupKeys.push_back(backupKey);
  // A batch without values still writes the queued backups. If it fails they stay queued, and the
  // next WriteBatch takes them along.
  const bool stored = WriteBatch({});
  engine::Log::Error(fmt::format("Stored {} can't be fully read ({}); its text is kept under \"{}\"{}", storeKey,
                                 reason, backupKey, stored ? "" : " with the next write"));
}

bool SaveManager::WriteBatch(std::span<const engine::KeyValue> values) {
  // Having nothing to write counts as success and leaves the store untouched.
  if (values.empty() && _pendingBackups.empty()) return true;
  std::vector<engine::KeyValue> batch;
  batch.reserve(_pendingBackups.size() + values.size());
  // Backups go first and in the same transaction, so the texts they keep can
  // only be replaced together with them.
  for (const auto& [key, text] : _pendingBackups) batch.emplace_back(key, text);
  batch.insert(batch.end(), values.begin(), values.end());
  if (!_store.SetStrings(batch)) return false;
  // The queue may be emptied only after the store took the batch; any earlier and a failed write
  // would lose the kept texts.
  _pendingBackups.clear();
  return true;
}

}  // namespace Kelvash::Save
