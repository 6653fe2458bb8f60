#pragma once
// Owns every persistent record. At start-up each registered record starts from
// its defaults and is replaced by its stored text where the store has one;
// owners fetch their record once (GetSaveData<T>), change it in place and call
// Save(). Tick() then writes, at most once per frame, both groups whole, each as
// one indented JSON envelope under its store key, both keys in one transaction.
//
// A stored text that cannot be read is never silently lost: before anything can
// overwrite it, the group's whole stored envelope is copied to
// "<store key>.backup.<UTC time>" (in the same transaction as the next write if
// copying it at start-up failed), and an error names that key.
//
// Each write also keeps the group's previous text under "<store key>.previous" in
// the same transaction. A record that cannot be read from the current text is
// loaded from the previous one, so a damaged write costs at most one frame's change.
// What the player should hear about (a restored or damaged save) is collected in
// PlayerNotice for the first screen to show.
// Never throws to its callers; main thread only.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "game/progression/save/HelpSaveDatas.h"
#include "game/progression/save/ISaveData.h"
#include "game/progression/save/InsertionMap.h"
#include "game/progression/save/SaveDataRegistry.h"

namespace Kelvash::Save {

using SaveDataMap = InsertionMap<std::string, std::shared_ptr<ISaveData>>;

class SaveManager {
 public:
  static constexpr const char* SAVE_DATAS_KEY = "SaveDatas";
  static constexpr const char* LOCAL_SAVE_DATAS_KEY = "LocalSaveDatas";
  /// Suffix of the key that holds a group's text as of the write before the last.
  static constexpr const char* PREVIOUS_SUFFIX = ".previous";
  /// Size check thresholds, KiB of the text as UTF-16.
  static constexpr float WARNING_SIZE_KIB = 512.0f;
  static constexpr float ERROR_SIZE_KIB = 768.0f;

  using HelpSaveDatas = Save::HelpSaveDatas;

  SaveManager(engine::KeyValueStore& store, SaveDataRegistry registry);
  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  /// Registers both groups' defaults and loads each from its stored envelope.
  void Initialize();
  /// Once per frame: writes both groups if a write was requested since the last one.
  void Tick();

  /// The live record of class T (progress group first, then local), or null
  /// with "SaveData type <T> isn't registered".
  template <class T>
  T* GetSaveData() {
    ISaveData* found = FindSaveData(T::TypeName);
    if (auto* typed = dynamic_cast<T*>(found)) return typed;
    LogNotRegistered(T::TypeName);
    return nullptr;
  }

  /// Requests a write at the next Tick; nothing is written now.
  void Save() { _isNeedSave = true; }
  bool IsNeedSave() const { return _isNeedSave; }

  void InitSaveData();
  void InitLocalSaveData();
  /// Replaces `map`'s registered records from one envelope text (empty: defaults stand).
  void LoadSaveDates(SaveDataMap& map, std::string_view rawStrJson);
  void SaveSaveDatas();
  void SaveLocalSaveDates();
  static HelpSaveDatas CreateHelpSaveDatas(const SaveDataMap& map);
  /// The envelope of one group as its stored text.
  static std::string SerializeHelpSaveDatas(const HelpSaveDatas& help);

  std::string GetRawSaveDatas() const;
  std::string GetRawLocalSaveDatas() const;
  void SetRawSaveDatas(std::string_view text);
  void SetRawLocalSaveDatas(std::string_view text);

  /// Warning above 512 KiB, error above 768 KiB (strictly greater; UTF-16 size).
  static void CheckSizeForICloud(std::string_view text);
  /// Size of a UTF-8 text once encoded as UTF-16, in KiB.
  static float SizeInKiBAsUtf16(std::string_view text);

  const SaveDataMap& SaveDates() const { return _saveDates; }
  const SaveDataMap& LocalSaveDates() const { return _localSaveDates; }
  /// Store keys under which unreadable texts were kept during this run.
  const std::vector<std::string>& BackupKeys() const { return _backupKeys; }

  /// What happened to the stored progress this run, in short sentences for the
  /// player (a save restored from its previous copy, a damaged database moved
  /// aside), or empty when all was well.
  const std::string& PlayerNotice() const { return _playerNotice; }
  /// PlayerNotice for the screen that shows it; later calls answer empty, so the
  /// player is told once.
  std::string TakePlayerNotice() { return std::exchange(_playerNotice, std::string()); }
  /// Adds a sentence to PlayerNotice (the store opener's report).
  void AddPlayerNotice(std::string_view sentence);

 private:
  ISaveData* FindSaveData(std::string_view typeName) const;
  static void LogNotRegistered(std::string_view typeName);
  const char* StoreKeyOf(const SaveDataMap& map) const;
  /// Loads the records of one envelope; `only`: just these keys. Returns false when
  /// the envelope itself cannot be read (`reason` says why); `failed` gets the keys
  /// whose text did not load.
  bool LoadEnvelope(SaveDataMap& map, std::string_view rawStrJson, const std::vector<std::string>* only,
                    std::vector<std::string>& failed, std::string& reason);
  void KeepUnreadable(const char* storeKey, std::string_view rawText, std::string_view reason);
  int GroupOf(const SaveDataMap& map) const { return &map == &_localSaveDates ? 1 : 0; }
  /// Writes the given groups' texts (and their previous copies) in one transaction.
  void WriteGroups(bool progress, bool local);
  /// Writes the given keys plus any backup not yet stored, in one transaction.
  bool WriteBatch(std::span<const engine::KeyValue> values);

  engine::KeyValueStore& _store;
  SaveDataRegistry _registry;
  SaveDataMap _saveDates;
  SaveDataMap _localSaveDates;
  bool _isNeedSave = false;
  std::vector<std::pair<std::string, std::string>> _pendingBackups;
  std::vector<std::string> _backupKeys;
  // Per group (0 progress, 1 local): the last text known good, which the next write
  // keeps as the previous copy, and the previous copy the store holds now.
  std::string _lastGood[2];
  std::string _storedPrevious[2];
  std::string _playerNotice;
};

}  // namespace Kelvash::Save
