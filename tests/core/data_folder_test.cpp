// Where the client writes: beside the programs when it can, else the player's own
// data folder; and the player's copy of a shipped file, made once and then his.
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct DataFolder : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("dravik-data-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "program");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string p(const std::string& rel) const { return (dir / rel).string(); }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(DataFolder, AWritableProgramFolderKeepsTheFilesAndNoPerUserFolderAppears) {
    EXPECT_EQ(platform::dataFolderFor(p("program"), p("xdg"), p("home")), p("program"));
    EXPECT_FALSE(fs::exists(p("xdg")));
    EXPECT_FALSE(fs::exists(p("home")));
}

// A program folder the player cannot write (here one that is not there, which is
// what a root test process cannot otherwise be denied) sends the files to his own.
TEST_F(DataFolder, AnUnwritableProgramFolderSendsThemToThePlayersDataFolder) {
    const std::string installed = p("usr/lib/dravik/dravik");
    struct Case {
        std::string xdg, home, want;
    };
    const Case cases[] = {
        {p("xdg"), p("home"), p("xdg/dravik")},
        // Unset, or relative (the base directory rules say to ignore it): the default.
        {"", p("home"), p("home/.local/share/dravik")},
        {"relative/data", p("home"), p("home/.local/share/dravik")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg);
        EXPECT_EQ(platform::dataFolderFor(installed, c.xdg, c.home), c.want);
        EXPECT_TRUE(fs::is_directory(c.want));
    }
    // With nowhere else to go the program folder stays, and writes fail there as before.
    EXPECT_EQ(platform::dataFolderFor(installed, "", ""), installed);
    EXPECT_FALSE(fs::exists(installed));
}

TEST_F(DataFolder, TheShippedPhrasesAreCopiedOnFirstUseAndThePlayersCopyIsNeverReplaced) {
    std::ofstream(p("program/chat.ini")) << "[chat]\nnum=1\n1=shipped\n";
    fs::create_directories(p("data"));
    const std::string copy = platform::dataFile(p("program"), p("data"), "chat.ini");
    EXPECT_EQ(copy, p("data/chat.ini"));
    EXPECT_EQ(read(copy), "[chat]\nnum=1\n1=shipped\n");

    std::ofstream(copy) << "[chat]\nnum=1\n1=mine\n";
    std::ofstream(p("program/chat.ini")) << "[chat]\nnum=1\n1=updated\n";
    EXPECT_EQ(read(platform::dataFile(p("program"), p("data"), "chat.ini")),
              "[chat]\nnum=1\n1=mine\n");
}

TEST_F(DataFolder, NothingIsCopiedWhenTheFoldersAreOneOrNothingIsShipped) {
    std::ofstream(p("program/chat.ini")) << "x";
    EXPECT_EQ(platform::dataFile(p("program"), p("program"), "chat.ini"), p("program/chat.ini"));
    EXPECT_EQ(read(p("program/chat.ini")), "x");

    fs::create_directories(p("data"));
    EXPECT_EQ(platform::dataFile(p("program"), p("data"), "missing.ini"), p("data/missing.ini"));
    EXPECT_FALSE(fs::exists(p("data/missing.ini")));
}

}  // namespace
