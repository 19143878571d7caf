#include "platform/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

std::string dataFolderFor(const std::string& programFolder, const std::string& xdgDataHome,
                          const std::string& home) {
    if (::access(programFolder.c_str(), W_OK | X_OK) == 0) return programFolder;
    std::string base;
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        base = xdgDataHome;
    else if (!home.empty())
        base = home + "/.local/share";
    else
        return programFolder;  // nowhere else to go; writes fail as they would have
    const std::string folder = base + "/dravik";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

std::string dataFolderFor(const std::string& programFolder) {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    return dataFolderFor(programFolder, env("XDG_DATA_HOME"), env("HOME"));
}

std::string dataFile(const std::string& programFolder, const std::string& dataFolder,
                     const std::string& name) {
    const fs::path copy = fs::path(dataFolder) / name;
    if (dataFolder == programFolder) return copy.string();
    const fs::path shipped = fs::path(programFolder) / name;
    std::error_code ec;
    if (!fs::exists(copy, ec) && fs::exists(shipped, ec))
        fs::copy_file(shipped, copy, fs::copy_options::skip_existing, ec);
    return copy.string();
}

}  // namespace platform
