/*
 * Draws the shop's offers from unowned skins, prices them and sells them for soft money.
 * Initialize fetches the save record that holds the three offer lists and the period start; Tick
 * compares that start with the clock, announces the time left and calls UpdateSkins when the
 * period is over. The draws depend on each other through the record, since each one leaves out
 * what the earlier ones placed there. Purchases take the money first, then open and wear the
 * skins, send events and save.
 */
#include "game/progression/shop/ShopManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/events/NewSkinOpenedEvent.h"
#include "game/core/events/SkinShopTimeUpdateEvent.h"
#include "game/core/events/SkinShopUpdateEvent.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/date_time_check/ITrustedClock.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/shop/ShopSaveData.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/shell/RandUtils.h"

namespace Kelvash::Shop {

using Save::DateTime;
using Skins::BaseSkinData;
using Skins::TypeSkin;

namespace {

// The parts of a full set, in the order its identifiers are listed.
constexpr TypeSkin kSetParts[] = {TypeSkin::Body, TypeSkin::Bodypart, TypeSkin::Eye,
                                  TypeSkin::Face, TypeSkin::Head,     TypeSkin::Tail};

// The list accessors return references, so without a record they need an empty list that outlives
// the call.
const std::vector<std::string> kNoSkins;
const std::vector<FullSetSkin> kNoSets;

bool Contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Picks one entry uniformly with the game's list-pick utility and removes it.
const BaseSkinData* TakeRandom(std::vector<const BaseSkinData*>& candidates) {
  // The list must not be empty; callers test that before each draw. Removing the pick keeps one
  // skin from being offered twice in the same list.
  const BaseSkinData* picked = Utils::RandUtils::GetRandomObject(candidates);
  candidates.erase(std::find(candidates.begin(), candidates.end(), picked));
  return picked;
}

}  // namespace

// The collaborators and the settings are held by reference and must outlive the shop. The settings
// are tested only here, so a cooldown changed later would not reopen or close it.
ShopManager::ShopManager(EventManager& eventManager, Skins::SkinsManager& skinsManager, Save::SaveManager& saveManager,
                         Currency::CurrencyManager& currencyManager, Player::PlayerManager& playerManager,
                         const DateTimeCheck::ITrustedClock& dateTimeManager, const ShopConfig& shopConfig)
    : _eventManager(eventManager),
      _skinsManager(skinsManager),
      _saveManager(saveManager),
      _currencyManager(currencyManager),
      _playerManager(playerManager),
      _dateTimeManager(dateTimeManager),
      _config(shopConfig) {
  if (std::string problem = _config.Problem(); !problem.empty()) {
    // Settings loaded from content are refused before this; these come from code.
    engine::Log::Error("Shop is closed: CooldownUpdateSkin " + problem);
    _isOpen = false;
  }
}

void ShopManager::Initialize() { _saveData = _saveManager.GetSaveData<ShopSaveData>(); }

const std::vector<std::string>& ShopManager::PartSkins() const { return _saveData ? _saveData->PartSkins : kNoSkins; }
const std::vector<std::string>& ShopManager::DiscountPartSkins() const {
  return _saveData ? _saveData->DiscountPartSkins : kNoSkins;
}
const std::vector<FullSetSkin>& ShopManager::FullSetSkins() const {
  return _saveData ? _saveData->FullSetSkins : kNoSets;
}

void ShopManager::Tick() {
  // Until the clock reports a valid time nothing is drawn and no timer event is sent.
  if (!_isOpen || !_saveData || !_dateTimeManager.IsTimeValidate()) return;
  if (_saveData->TimeUpdate.IsZero()) {
    UpdateSkins();
    return;
  }
  const DateTime periodEnd = _saveData->TimeUpdate.AddSeconds(_config.CooldownUpdateSkin);
  const int64_t remainingTicks = periodEnd.Ticks - _dateTimeManager.GetDateTime().Ticks;
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
  // Sent before the lateness test below, so handlers can receive a negative duration during the
  // last second or so of a period.
  _eventManager.Send(SkinShopTimeUpdateEvent(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(remainingTicks))));
  // Just over a second late, so the timer shows zero before the offers change.
  if (remainingTicks < -DateTime::TicksPerSecond) UpdateSkins();
}

// The order matters. Full sets come first because they need an unowned skin of every part;
// standard offers then avoid the sets, and discounted ones avoid both. The period start moves
// before the event and the save, so handlers and the stored record see the new offers together
// with their new period.
void ShopManager::UpdateSkins() {
  if (!_saveData) return;
  UpdateFullSetSkins();
  UpdatePartSkin();
  UpdateDiscountPartSkin();
  MovePeriodStart();
  _eventManager.Send(SkinShopUpdateEvent{});
  _saveManager.Save();
}

// The first fill starts the grid at the current time. Later calls move the start by whole periods,
// and a period is at least one tick, so the divisions cannot be by zero.
void ShopManager::MovePeriodStart() {
  const DateTime now = _dateTimeManager.GetDateTime();
  DateTime& start = _saveData->TimeUpdate;
  if (start.IsZero()) {
    start = DateTime::FromTicksUtc(now.Ticks);
    return;
  }
  // Step once, then on while a whole further period has passed: periods stay on
  // the grid of the first fill, however long the game was closed. Counted rather
  // than looped, so a long absence costs nothing.
  const int64_t period = std::max<int64_t>(1, std::llround(static_cast<double>(_config.CooldownUpdateSkin) *
                                                            static_cast<double>(DateTime::TicksPerSecond)));
  const int64_t behind = now.Ticks - start.Ticks;
  int64_t steps = 1;
  // Rounds up and takes one off, so the new period ends at or after now. With a period of 100 and
  // 350 behind, (350 + 99) / 100 - 1 = 3: the start moves 300 and the period ends at 400. At
  // exactly 300 behind it moves 200. A refresh before the period is over still moves one whole
  // period.
  if (behind > 0) steps = std::max<int64_t>(1, (behind + period - 1) / period - 1);
  // The number of whole periods that fit before the largest date; capping the steps with it keeps
  // the start in range.
  const int64_t room = (DateTime::MaxTicks - start.Ticks) / period;
  start = DateTime::FromTicksUtc(start.Ticks + std::min(steps, room) * period);
}

// Needs the record, which UpdateSkins checks beforehand. Clearing first makes the skins of the old
// sets available again.
void ShopManager::UpdateFullSetSkins() {
  _saveData->FullSetSkins.clear();
  // Tested again for each set, since every set added uses up one skin per part. It also guarantees
  // that the draws below have something to pick from.
  for (int32_t i = 0; i < _config.CountFullSkin && ExistFullSetNotBuy(); ++i) {
    FullSetSkin set;
    for (TypeSkin part : kSetParts) {
      set.PartSkins.push_back(Utils::RandUtils::GetRandomObject(GetFullSetSkins(part))->IdSkin);
    }
    // BuyFullSet finds the set by this text: the current time followed by a random number.
    set.Id = Save::DateTimeText::Format(_dateTimeManager.GetDateTime()) +
             std::to_string(Utils::RandUtils::Range(0, 1000));
    set.IsBuy = false;
    _saveData->FullSetSkins.push_back(std::move(set));
  }
  _saveManager.Save();
}

void ShopManager::UpdatePartSkin() {
  _saveData->PartSkins.clear();
  std::vector<const BaseSkinData*> candidates = SingleCandidates();
  for (int32_t i = 0; i < _config.CountPartSkin && !candidates.empty(); ++i) {
    _saveData->PartSkins.push_back(TakeRandom(candidates)->IdSkin);
  }
  _saveManager.Save();
}

// Must follow UpdatePartSkin, whose fresh list it filters out. Unlike the other two draws it does
// not save; UpdateSkins does that at the end.
void ShopManager::UpdateDiscountPartSkin() {
  _saveData->DiscountPartSkins.clear();
  std::vector<const BaseSkinData*> candidates = SingleCandidates();
  std::erase_if(candidates, [this](const BaseSkinData* skin) { return IsInPartSkins(skin->IdSkin); });
  for (int32_t i = 0; i < _config.CountDiscountPartSkin && !candidates.empty(); ++i) {
    _saveData->DiscountPartSkins.push_back(TakeRandom(candidates)->IdSkin);
  }
}

// Leaving out set members matters for the price too: GetPriceSoftSkin checks the single lists
// first, so a skin in both would sell on its own.
std::vector<const BaseSkinData*> ShopManager::SingleCandidates() const {
  std::vector<const BaseSkinData*> candidates = _skinsManager.GetAllCloseSkin();
  std::erase_if(candidates, [this](const BaseSkinData* skin) { return IsSkinInFullSetSkin(skin->IdSkin); });
  return candidates;
}

std::vector<const BaseSkinData*> ShopManager::GetFullSetSkins(TypeSkin type) const {
  std::vector<const BaseSkinData*> skins = _skinsManager.GetCloseSkins(type);
  std::erase_if(skins, [this](const BaseSkinData* skin) { return IsSkinInFullSetSkin(skin->IdSkin); });
  return skins;
}

bool ShopManager::ExistFullSetNotBuy() const {
  for (TypeSkin part : kSetParts)
    if (GetFullSetSkins(part).empty()) return false;
  return true;
}

bool ShopManager::IsInPartSkins(std::string_view idSkin) const { return Contains(PartSkins(), idSkin); }
bool ShopManager::IsInDiscountPartSkins(std::string_view idSkin) const {
  return Contains(DiscountPartSkins(), idSkin);
}

// Sold sets count as well, because they stay in the record until the next refresh.
bool ShopManager::IsSkinInFullSetSkin(std::string_view idSkin) const {
  for (const FullSetSkin& set : FullSetSkins())
    if (set.ExistSkin(idSkin)) return true;
  return false;
}

bool ShopManager::IsSkinInShop(std::string_view idSkin) const {
  return IsInPartSkins(idSkin) || IsInDiscountPartSkins(idSkin) || IsSkinInFullSetSkin(idSkin);
}

bool ShopManager::IsSkinForBuyWardrobe(std::string_view idSkin) const {
  return _skinsManager.ExistsSkin(idSkin) && !_skinsManager.IsSkinOpen(idSkin) && !IsSkinInShop(idSkin);
}

// Neither ownership nor the catalogue is checked, so an identifier found in no list gets the
// wardrobe price. The -1 for set members makes BuySkin refuse them, so they sell only as a set.
int32_t ShopManager::GetPriceSoftSkin(std::string_view idSkin) const {
  if (IsInPartSkins(idSkin)) return _config.CostPartSkin;
  if (IsInDiscountPartSkins(idSkin)) {
    // Single precision on purpose: 0.3 off 100 is 70, as the price has always read.
    const float price = (1.0f - _config.DiscountPartSkin) * static_cast<float>(_config.CostPartSkin);
    return static_cast<int32_t>(std::floor(price));
  }
  if (IsSkinInFullSetSkin(idSkin)) return -1;
  return _config.CostPartSkinWardrobe;
}

// The offer lists are left as they are, so a bought skin stays listed until the next refresh.
void ShopManager::BuySkin(std::string_view idSkin) {
  const int32_t price = GetPriceSoftSkin(idSkin);
  if (price <= 0) return;
  if (!_currencyManager.TrySpendSoftMoney(price)) return;
  // An own copy, made before skins are opened and events go out, so those steps do not depend on
  // the caller's text staying valid.
  const std::string id(idSkin);
  _skinsManager.TryOpenSkin(id);
  _playerManager.SetSkin(id);
  _eventManager.Send(Skins::NewSkinOpenedEvent(id));
  _eventManager.Send(SkinShopUpdateEvent{});
  _saveManager.Save();
}

FullSetSkin* ShopManager::FindFullSet(std::string_view id) {
  if (!_saveData) return nullptr;
  for (FullSetSkin& set : _saveData->FullSetSkins)
    if (set.Id == id) return &set;
  return nullptr;
}

// The cast only reuses the lookup; FindFullSet changes nothing, and the result is const again.
const FullSetSkin* ShopManager::GetFullSetSkin(std::string_view id) const {
  return const_cast<ShopManager*>(this)->FindFullSet(id);
}

void ShopManager::BuyFullSet(std::string_view id) {
  FullSetSkin* set = FindFullSet(id);
  if (!set || set->IsBuy) return;
  if (!_currencyManager.TrySpendSoftMoney(_config.CostFullSkin)) return;
  // Copied: opening skins sends events whose handlers may read the shop.
  const std::vector<std::string> skins = set->PartSkins;
  for (const std::string& skin : skins) {
    _skinsManager.TryOpenSkin(skin);
    _playerManager.SetSkin(skin);
    _eventManager.Send(Skins::NewSkinOpenedEvent(skin));
  }
  // Looked up again instead of using the earlier pointer: a handler that refreshed the shop would
  // have replaced the list, leaving that pointer dangling and perhaps no such set to mark.
  if (FullSetSkin* stillThere = FindFullSet(id)) stillThere->IsBuy = true;
  _eventManager.Send(SkinShopUpdateEvent{});
  _saveManager.Save();
}

}  // namespace Kelvash::Shop
