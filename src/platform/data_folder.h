#pragma once
// Where the client writes its files: the records, the round record file, photos and
// its own copy of the quick replies. Beside the programs when that folder can be
// written (a tree built or unpacked by the player); an installed tree belongs to the
// system, so each player writes into his own data folder instead.
#include <string>

namespace platform {

// The program folder when it can be written, else $XDG_DATA_HOME/dravik (an
// absolute XDG_DATA_HOME only, as the base directory rules say), else
// $HOME/.local/share/dravik. The per-user folder is created when missing. Empty
// `xdgDataHome` and `home` stand for unset variables.
std::string dataFolderFor(const std::string& programFolder, const std::string& xdgDataHome,
                          const std::string& home);

// The same, from this process's environment.
std::string dataFolderFor(const std::string& programFolder);

// The path of `name` in the data folder. A file the program folder ships (the quick
// replies) is copied there the first time it is asked for, so that a player's own
// phrases live with his other files; the copy is never overwritten.
std::string dataFile(const std::string& programFolder, const std::string& dataFolder,
                     const std::string& name);

}  // namespace platform
