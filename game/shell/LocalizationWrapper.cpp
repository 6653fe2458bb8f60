/*
 * Answers text lookups from one library and relays its re-localization to the event bus. Each
 * static call goes through Library() and has the library load itself if needed before the question
 * is put, so lookups work before Initialize has run. The instance holds the event side: it
 * subscribes to the library, starts the online update, and remembers which library it listens to
 * so that it can unsubscribe from that one.
 */
#include "game/shell/LocalizationWrapper.h"

#include <fmt/format.h>

#include "engine/assets/ContentPaths.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/events/LocalizationUpdateEvent.h"
#include "game/shell/localization/LocalizationContent.h"

namespace Kelvash {

using Localization::LocalizationManager;
using Localization::OnlineUpdateStatus;

namespace {

// Not owned. It is dereferenced by every static call, so whoever installs a library must call
// SetLibrary with null before destroying it.
LocalizationManager* g_installed = nullptr;

LocalizationManager& ContentLibrary() {
  // Built on the first call and kept until the program ends. While another library is installed,
  // Library() does not come here, so the content folder is not searched.
  static LocalizationManager library([](LocalizationManager& m) {
    const std::string dir = engine::FindContentDir("", "");
    if (dir.empty()) {
      engine::Log::Error("Localization: no content folder, texts will read as ---");
      return;
    }
    Localization::ContentInitializer(dir)(m);
  });
  return library;
}

}  // namespace

LocalizationWrapper::LocalizationWrapper(EventManager& eventManager) : _eventManager(eventManager) {}

LocalizationWrapper::~LocalizationWrapper() {
  // Unsubscribes from the library that was actually hooked, since Library() may answer a different
  // one by now. That library must still be alive here.
  if (_listenedLibrary) _listenedLibrary->LocalizeEvent().Remove<&LocalizationWrapper::OnLocalizeEvent>(this);
}

void LocalizationWrapper::Initialize() {
  LocalizationManager& library = Library();
  // A second call with the same library must not add the handler twice, or each change would send
  // two events. After a swap the handler moves from the old library to the new one. Subscribing
  // comes before the load, so an event raised while loading is not missed.
  if (_listenedLibrary != &library) {
    if (_listenedLibrary) _listenedLibrary->LocalizeEvent().Remove<&LocalizationWrapper::OnLocalizeEvent>(this);
    library.LocalizeEvent().Add<&LocalizationWrapper::OnLocalizeEvent>(this);
    _listenedLibrary = &library;
  }
  library.InitializeIfNeeded();
  // The update below asks for source index 0, which exists only when the count is at least one.
  if (library.SourceCount() == 0) {
    engine::Log::Error("Localization: no language source, the online update cannot start");
    return;
  }
  OnlineUpdateStatus status = library.UpdateFromOnline(0, true);
  if (status == OnlineUpdateStatus::NoFetcher)
    engine::Log::Warning("Localization: online update is switched on but nothing can fetch it");
}

void LocalizationWrapper::OnLocalizeEvent() { _eventManager.Send(LocalizationUpdateEvent{}); }

// Swapping does not move the event subscription; an instance follows the new library only when its
// Initialize runs again.
void LocalizationWrapper::SetLibrary(LocalizationManager* library) { g_installed = library; }

LocalizationManager& LocalizationWrapper::Library() { return g_installed ? *g_installed : ContentLibrary(); }

LocalizationManager& LocalizationWrapper::InitializedLibrary() {
  LocalizationManager& library = Library();
  library.InitializeIfNeeded();
  return library;
}

std::string LocalizationWrapper::CurLanguageCode() { return InitializedLibrary().CurrentLanguageCode(); }

void LocalizationWrapper::SetCurLanguageCode(std::string_view code) {
  // The enabled check works on language names while the switch takes the code, hence the
  // conversion first.
  LocalizationManager& library = InitializedLibrary();
  const std::string name = library.LanguageFromCode(code);
  if (!library.IsLanguageEnabled(name)) {
    engine::Log::Error(fmt::format("Language {0} is support!!!", name));
    return;
  }
  library.SetCurrentLanguageCode(code);
}

std::string LocalizationWrapper::GetLoc(std::string_view key) {
  std::string text;
  // A term that is found is returned even if its text is empty. After a failed lookup, whatever
  // the library left in text is still used, and the placeholder appears only when that is empty.
  if (InitializedLibrary().TryGetTranslation(key, text, true, true)) return text;
  return text.empty() ? std::string(MISSING_TEXT) : text;
}

bool LocalizationWrapper::IsExistLoc(std::string_view key) { return InitializedLibrary().HasTranslation(key); }

std::vector<std::string> LocalizationWrapper::GetLanguages() { return InitializedLibrary().LanguageNames(true); }

std::vector<std::string> LocalizationWrapper::GetLanguageCodes() { return InitializedLibrary().LanguageCodes(true); }

std::string LocalizationWrapper::GetLanguageFromCode(std::string_view code) {
  return InitializedLibrary().LanguageFromCode(code);
}

bool LocalizationWrapper::IsLanguageCodeEnabled(std::string_view code) {
  LocalizationManager& library = InitializedLibrary();
  return library.IsLanguageEnabled(library.LanguageFromCode(code));
}

std::string LocalizationWrapper::FormatTwo(std::string_view key, int first, int second) {
  const std::string format = GetLoc(key);
  try {
    // The pattern is known only at run time, so mistakes in it surface as an exception. "{0}m
    // {1}s" with 2 and 5 gives "2m 5s"; a pattern using {2} throws. A missing term arrives as
    // "---", which has no placeholders and comes back unchanged.
    return fmt::format(fmt::runtime(format), first, second);
  } catch (const fmt::format_error& e) {
    // A broken translation must not take the screen down; show it unformatted.
    engine::Log::Error(fmt::format("Localization: term {0} is not a valid format ({1})", key, e.what()));
    return format;
  }
}

std::string LocalizationWrapper::FormatTimeDH(int d, int h) { return FormatTwo("FormatTimeDH", d, h); }
std::string LocalizationWrapper::FormatTimeHM(int h, int m) { return FormatTwo("FormatTimeHM", h, m); }
std::string LocalizationWrapper::FormatTimeMS(int m, int s) { return FormatTwo("FormatTimeMS", m, s); }

}  // namespace Kelvash
