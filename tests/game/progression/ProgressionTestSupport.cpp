/*
 * Supplies the fixed data the progression tests run on: a small skin catalogue and a library of
 * three languages. The catalogue goes through the same JSON reader as any other, so it must
 * satisfy that reader's rules. The languages are reached through a global pointer, which is set
 * while a FakeLanguages object lives and cleared when it goes.
 */
#include "ProgressionTestSupport.h"

#include <nlohmann/json.hpp>

#include "game/shell/localization/LanguageSource.h"
#include "game/shell/localization/TermTable.h"

namespace progression_test {

using namespace Kelvash::Localization;

// Tests name these ids and parts directly, so changing one here changes their expectations.
// Several entries leave out RaritySkin and one colour has three components, so the catalogue also
// relies on the reader accepting the shorter forms.
Kelvash::Skins::SkinsConfig SmallCatalogue() {
  return Kelvash::Skins::SkinsConfig::FromJson(nlohmann::json::parse(R"({
    "StringSkins": [
      {"IdSkin": "DefaultBody", "SkinType": "Body", "RaritySkin": "Common", "NameObj": "Body_Default"},
      {"IdSkin": "BodyGold", "SkinType": "Body", "RaritySkin": "Legendary", "NameObj": "Body_Gold"},
      {"IdSkin": "DefaultEye", "SkinType": "Eye", "NameObj": "Eye_Default"},
      {"IdSkin": "EyeStar", "SkinType": "Eye", "RaritySkin": "Rare", "NameObj": "Eye_Star"},
      {"IdSkin": "DefaultFace", "SkinType": "Face", "NameObj": "Face_Default"},
      {"IdSkin": "FaceBeard", "SkinType": "Face", "RaritySkin": "Epic", "NameObj": "Face_Beard"},
      {"IdSkin": "HeadCap", "SkinType": "Head", "NameObj": "Head_Cap"},
      {"IdSkin": "HeadCrown", "SkinType": "Head", "RaritySkin": "Premium", "NameObj": "Head_Crown"},
      {"IdSkin": "BodypartCape", "SkinType": "Bodypart", "RaritySkin": "Rare", "NameObj": "Bodypart_Cape"},
      {"IdSkin": "TailFox", "SkinType": "Tail", "RaritySkin": "Epic", "NameObj": "Tail_Fox"}
    ],
    "RequiredSkinTypes": ["Body", "Eye", "Face"],
    "EmptySkins": [{"SkinType": "Head", "PreviewImage": "skins/TakeOff"}],
    "TypeRaritySkinInfos": [
      {"TypeRaritySkin": "Common", "Name": "Rarity.Common", "Color": [0.5, 0.5, 0.5, 1]},
      {"TypeRaritySkin": "Rare", "Name": "Rarity.Rare", "Color": [0, 0, 1]}
    ]
  })"), "test-catalogue");
}

namespace {
// One term is enough to give the table content; its value equals its key in every language.
TermTable Table(std::string name, std::string code, bool enabled) {
  TermTable table(LanguageData{std::move(name), std::move(code), enabled, false});
  table.Set("On", "On");
  return table;
}
}  // namespace

// The source is filled before the library takes ownership of it, and the library is initialized
// before the wrapper can hand it out. The wrapper gets the address of a member, so this object
// must stay in place, and two alive at once would replace each other.
FakeLanguages::FakeLanguages() {
  auto source = std::make_unique<LanguageSource>();
  source->AddTable(Table("English", "en", true));
  source->AddTable(Table("Deutsch", "de", true));
  source->AddTable(Table("Klingon", "tlh", false));
  _library.AddSource(std::move(source));
  _library.InitializeIfNeeded();
  Kelvash::LocalizationWrapper::SetLibrary(&_library);
}

// The body runs before the members are destroyed, so the wrapper has let go of the library by the
// time it disappears.
FakeLanguages::~FakeLanguages() { Kelvash::LocalizationWrapper::SetLibrary(nullptr); }

}  // namespace progression_test
