#pragma once
// The term tables shipped with the game: content/localization/Localization.json
// lists the languages in the order the game offers them and the online update
// settings; each language's table is content/localization/<code>.json.
//
//   { "languages": ["en", "ru"],
//     "onlineUpdate": { "enabled": false, "url": "https://...", "timeoutSeconds": 5 } }
#include <memory>
#include <string>

#include "game/shell/localization/LanguageSource.h"
#include "game/shell/localization/LocalizationManager.h"

namespace Kelvash::Localization {

/// Reads the shipped source; throws engine::ContentError naming the file at fault.
std::unique_ptr<LanguageSource> LoadLanguageSource(const std::string& contentDir);

/// An initializer that adds the shipped source of `contentDir` to a library.
LocalizationManager::Initializer ContentInitializer(std::string contentDir);

}  // namespace Kelvash::Localization
