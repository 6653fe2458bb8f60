#pragma once
// The player's multisampling choice, kept in graphics.json in the data folder. It
// is read before the window opens (multisampling cannot change once a window has
// its context, and the save database opens only after the window), and written
// whenever --msaa sets it, so the choice stays for the runs after. A missing,
// unreadable or out-of-range file leaves the choice to the machine.
#include <optional>
#include <string>

namespace app {

/// Samples the player may choose: 0 (off), 2, 4 or 8.
bool IsMultisamplingChoice(int samples);

/// The samples the window asks for: `flag` (--msaa) if given, stored in `dataDir`
/// for later runs; else the stored choice; else -1, chosen by the machine (off on a
/// software renderer, 4 with a GPU). An empty `dataDir` is the default data folder.
int ChooseMultisampling(const std::optional<int>& flag, const std::string& dataDir);

}  // namespace app
