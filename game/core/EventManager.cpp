/*
 * Keeps one handler list per record class id and walks it on a send. The Send forms here all end
 * in Deliver, the alias forms after FindAlias has turned the name into a class. AddHandler builds
 * a new list for each change, so a delivery in progress can keep iterating over the old one.
 */
#include "game/core/EventManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

// The duplicate check ignores the phase, so a callback cannot be added again to the same class
// under another phase. It throws before the map is touched.
void EventManager::AddHandler(const EventType& type, std::shared_ptr<const EventHandler> handler) {
  auto it = _events.find(type.Id());
  if (it != _events.end()) {
    for (const auto& existing : *it->second)
      if (existing->SameCallback(*handler))
        throw std::invalid_argument("Already subscription " + handler->HandlerText());
  }
  auto list = std::make_shared<HandlerList>();
  if (it != _events.end()) {
    list->reserve(it->second->size() + 1);
    *list = *it->second;
  }
  // Keep the list in delivery order: after every handler of the same or an
  // earlier phase, so subscription order holds within a phase.
  auto at = std::upper_bound(list->begin(), list->end(), handler->SubscribeType(),
                             [](SubscribeTypeEnum phase, const std::shared_ptr<const EventHandler>& h) {
                               // The strict comparison places a newcomer behind its equals: with
                               // phases 0, 1, 1, 2, a new 1 goes in at index 3.
                               return phase < h->SubscribeType();
                             });
  list->insert(at, std::move(handler));
  if (it == _events.end())
    _events.emplace(type.Id(), std::move(list));
  else
    it->second = std::move(list);
}

void EventManager::Deliver(std::type_index type, const EventRecord& arg) {
  auto it = _events.find(type);
  if (it == _events.end()) return;
  // Copying the pointer is the snapshot: changes made by handlers build a new list.
  const SharedList snapshot = it->second;
  const HandlerList& handlers = *snapshot;
  bool stopAfterPhase = false;
  for (size_t i = 0; i < handlers.size(); ++i) {
    // Only an earlier pass can set the flag, so i is at least 1 when i - 1 is read.
    if (stopAfterPhase && handlers[i]->SubscribeType() != handlers[i - 1]->SubscribeType()) return;
    try {
      // The rest of the phase still runs after a false. A handler that throws leaves the flag as
      // it was, so it does not end the delivery.
      if (!handlers[i]->Invoke(arg)) stopAfterPhase = true;
    } catch (...) {
      engine::Log::CurrentException();
    }
  }
}

void EventManager::Send(const EventType& type) {
  std::unique_ptr<EventRecord> record = type.Create();
  Deliver(type.Id(), *record);
}

void EventManager::Send(const EventType& type, const EventRecord& arg) { Deliver(type.Id(), arg); }

bool EventManager::Send(std::string_view alias) {
  const EventType* type = FindAlias(alias);
  if (!type) return false;
  Send(*type);
  return true;
}

bool EventManager::SendAlias(std::string_view alias, const EventType& argType, const EventRecord& arg) {
  const EventType* type = FindAlias(alias);
  if (!type) return false;
  // Checked up front because a failed cast inside Deliver would only be logged, and the caller
  // would still get true.
  if (!type->IsAssignableFrom(argType)) throw std::invalid_argument("Bad argument type");
  Deliver(type->Id(), arg);
  return true;
}

void EventManager::RegisterAlias(const EventType& type, const std::vector<std::string>& aliases) {
  for (const std::string& alias : aliases) {
    if (_aliases.contains(alias)) {
      engine::Log::Error("Already alias '" + alias + "' registered");
      continue;
    }
    // Only the address is stored, so the EventType must outlive its alias.
    _aliases.emplace(alias, &type);
  }
}

int EventManager::UnregisterAlias(const EventType& /*type*/, const std::vector<std::string>& aliases) {
  int removed = 0;
  for (const std::string& alias : aliases) removed += static_cast<int>(_aliases.erase(alias));
  return removed;
}

const EventType* EventManager::FindAlias(std::string_view alias) const {
  auto it = _aliases.find(alias);
  return it == _aliases.end() ? nullptr : it->second;
}

void EventManager::Initialize() { engine::Log::Info("Event manager initialized"); }

size_t EventManager::HandlerCount(const EventType& type) const {
  auto it = _events.find(type.Id());
  return it == _events.end() ? 0 : it->second->size();
}
