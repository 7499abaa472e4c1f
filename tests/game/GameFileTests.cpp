// Reading a saved game for loading, as the runner and the window both do: what cannot be opened,
// with the system's reason; what is not a game, a file too long to be one among them; a sound game.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/SavedGames.h"
#include "game/SavedGame.h"

namespace fs = std::filesystem;

namespace {

TEST(GameFile, ReadGameFileSaysWhyAFileCannotBeLoaded) {
    std::string dir = (fs::temp_directory_path() / "qv-gamefile-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    auto path = [&dir](const std::string& name) { return dir + "/" + name; };
    std::ofstream(path("game.QVG"), std::ios::binary) << ThreeSeatGame();
    std::ofstream(path("junk.QVG"), std::ios::binary) << "not a game";
    std::ofstream(path("long.QVG"), std::ios::binary)
        << ThreeSeatGame() + std::string(MaxSavedFileBytes, '\0');
    fs::create_directory(path("folder.QVG"));

    using Fault = LoadedFile::Fault;
    const struct {
        std::string Name;
        Fault Failure;
        std::string Reason;
    } cases[] = {
        {"game.QVG", Fault::None, ""},
        {"missing.QVG", Fault::CannotOpen, std::strerror(ENOENT)},
        {"folder.QVG", Fault::CannotOpen, std::strerror(EISDIR)},
        {"junk.QVG", Fault::NotASavedGame, ""},
        {"long.QVG", Fault::NotASavedGame, ""},
    };
    for (const auto& c : cases) {
        const LoadedFile file = ReadGameFile(path(c.Name));
        EXPECT_EQ(file.Failure, c.Failure) << c.Name;
        EXPECT_EQ(file.Reason, c.Reason) << c.Name;
        EXPECT_EQ(file.Game.has_value(), c.Failure == Fault::None) << c.Name;
    }
    EXPECT_EQ(NotASavedGameText("a b.QVG"), "'a b.QVG' is not a saved game that can be loaded.");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
