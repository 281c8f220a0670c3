// The game away from its build folder: installed into a prefix, started from
// other working directories, and with no content to find.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "platform/platform.h"
#include "screen_check.h"
#include "stage_test_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path BuildDir = fs::path(GAME_BINARY).parent_path();

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell line in folder, with MILFENT_DATA only as the line sets it.
GameRun RunIn(const fs::path& folder, const std::string& line) {
  GameRun result;
  result.exitCode =
      RunShellLine("cd " + Quoted(folder.string()) + " && unset MILFENT_DATA && " + line, result.out);
  return result;
}

// Share of the picture's pixels that are not pure black: a game that found
// no pictures draws little but its text.
double LitShare(const fs::path& png) {
  StartHeadlessScreen();
  const int32_t image = LoadImageFile(png.c_str(), 0);
  std::vector<uint32_t> screen(ScreenWidth * ScreenHeight);
  double lit = -1;
  if (image > 0 && DrawImage(0, 0, image, 0) == 0 && ReadScreenPixels(screen.data()) == 0) {
    int count = 0;
    for (uint32_t pixel : screen) count += (pixel & 0xFFFFFF) != 0;
    lit = static_cast<double>(count) / screen.size();
  }
  PlatformEnd();
  return lit;
}

// Width and height from the PNG header.
std::pair<int, int> PngSize(const fs::path& png) {
  std::ifstream in(png, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  auto big = [&](int at) {
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  return {big(16), big(20)};
}

// The game alone in <folder>/bin: neither dat/ beside it nor an installed one.
fs::path LoneGame(const TempFolder& folder) {
  const fs::path game = folder.Root() / "bin" / "game";
  fs::create_directories(game.parent_path());
  fs::copy_file(GAME_BINARY, game);
  return game;
}

}  // namespace

TEST(Install, TheInstalledGamePlaysFromAnotherFolderAndUninstallsByItsManifest) {
  TempFolder prefix, elsewhere;
  // The default component only: its manifest is a file of its own, so a
  // user's install_manifest.txt in the build folder stays as it was.
  const GameRun install =
      RunIn(elsewhere.Root(), Quoted(CMAKE_COMMAND) + " --install " + Quoted(BuildDir.string()) +
                                  " --prefix " + Quoted(prefix.Root().string()) +
                                  " --component Unspecified");
  ASSERT_EQ(install.exitCode, 0) << install.out;

  const fs::path root = prefix.Root();
  EXPECT_NE(fs::status(root / "bin/milfent").permissions() & fs::perms::owner_exec,
            fs::perms::none);
  EXPECT_TRUE(fs::is_regular_file(root / "share/milfent/dat/blockmat/stage1.txt"));
  EXPECT_TRUE(fs::is_regular_file(root / "share/milfent/dat/img/title/narvologo.png"));
  EXPECT_FALSE(fs::exists(root / "share/milfent/dat/.generated"));
  EXPECT_TRUE(fs::is_regular_file(root / "share/applications/milfent.desktop"));
  for (int size : {48, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = root / "share/icons/hicolor" / name / "apps/milfent.png";
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
  if (RunIn("/", "command -v desktop-file-validate").exitCode == 0) {
    const GameRun valid =
        RunIn("/", "desktop-file-validate " +
                       Quoted((root / "share/applications/milfent.desktop").string()));
    EXPECT_EQ(valid.exitCode, 0) << valid.out;
    EXPECT_EQ(valid.out, "");
  }

  const GameRun run = RunIn(elsewhere.Root(), Quoted((root / "bin/milfent").string()) +
                                                  " --headless --frames 600 --dump 599:shot.png");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_GT(LitShare(elsewhere.Root() / "shot.png"), 0.5);

  std::ifstream manifest(BuildDir / "install_manifest_Unspecified.txt");
  std::string line;
  while (std::getline(manifest, line)) {
    EXPECT_EQ(line.rfind(root.string() + "/", 0), 0u) << line;
    fs::remove(line);
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    EXPECT_TRUE(entry.is_directory()) << entry.path() << " is not in the manifest";
  }
}

TEST(DataFolder, FoundWhateverTheWorkingDirectory) {
  TempFolder scratch;
  const std::string lone = Quoted(LoneGame(scratch).string());
  const std::string built = Quoted(GAME_BINARY);
  const std::string relativeData = Quoted(BuildDir.filename().string() + "/dat");
  // A relative --data or MILFENT_DATA means the working directory.
  struct {
    const char* name;
    fs::path folder;
    std::string line;
    int frames;  // by frame 600 the stage is on screen, by 100 the logo
  } const cases[] = {
      {"built game from the source root", SOURCE_DIR, built, 600},
      {"built game from /", "/", built, 600},
      {"--data", BuildDir.parent_path(), lone + " --data " + relativeData, 100},
      {"MILFENT_DATA", BuildDir.parent_path(), "MILFENT_DATA=" + relativeData + " " + lone, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shot = scratch.Root() / "shot.png";
    fs::remove(shot);
    const std::string frames = std::to_string(c.frames);
    const GameRun run =
        RunIn(c.folder, c.line + " --headless --frames " + frames + " --dump " +
                            std::to_string(c.frames - 1) + ":" + Quoted(shot.string()));
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_GT(LitShare(shot), 0.5);
  }
}

TEST(DataFolder, WithoutContentOneMessageNamesTheFoldersAndExitsWithStatusOne) {
  TempFolder scratch;
  const fs::path root = fs::canonical(scratch.Root());
  const std::string lone = Quoted(LoneGame(scratch).string());
  const std::string built = Quoted(GAME_BINARY);
  const fs::path handWritten = fs::canonical(SOURCE_DIR) / "dat";
  const std::string noPictures = handWritten.string() + ": no img/title/narvologo.png in it\n";
  const std::string file = scratch.Write("file", "");
  struct {
    std::string line;
    std::string tried;  // the message's list of folders, whole
  } const cases[] = {
      {lone, "  " + (root / "bin/dat").string() + ": No such file or directory\n  " +
                 (root / "share/milfent/dat").string() + ": No such file or directory\n  " +
                 (root / "share/games/milfent/dat").string() + ": No such file or directory\n"},
      {built + " --data " + Quoted(handWritten.string()), "  " + noPictures},
      {"MILFENT_DATA=" + Quoted(handWritten.string()) + " " + built, "  " + noPictures},
      {"MILFENT_DATA=" + Quoted((BuildDir / "dat").string()) + " " + built + " --data " +
           Quoted(handWritten.string()),
       "  " + noPictures},
      {built + " --data " + Quoted(file), "  " + (root / "file").string() + ": not a folder\n"},
      {built + " --data nowhere",
       "  " + (root / "nowhere").string() + ": No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A video driver that cannot start: had a window been tried first, the
    // game would say it could not start.
    const GameRun run = RunIn(root, "SDL_VIDEODRIVER=none-such " + c.line + " --windowed");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.rfind("game: the game's data was not found; looked in:\n" + c.tried, 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("cmake --build build"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("could not start"), std::string::npos) << run.out;
  }
}
