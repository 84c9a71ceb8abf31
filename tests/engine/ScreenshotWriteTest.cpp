// A screenshot is reported written only when every byte reached its file: a full disk or an
// unwritable target is an error, and leaves neither a cut file nor a stray temporary behind.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Screen.h"
#include "engine/base/TempFolder.h"
#include "engine/core/World.h"
#include "engine/draw/Renderer.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::TempFolder("shot");
        ASSERT_TRUE(folder.ok()) << folder.error();
        dir = folder.Slashed();
        savedScreen = {engine::Screen::width, engine::Screen::height};  // the backend sets them
        std::string error;
        backend = looktest::OffscreenBackend(96, 160, error);
        if (!backend) GTEST_SKIP() << error;
        renderer = std::make_unique<engine::Renderer>(*backend);
        world.Step(1.0f / 60.0f);
        renderer->Render(world);
    }
    void TearDown() override {
        renderer.reset();
        backend.reset();
        engine::Screen::width = savedScreen.first;
        engine::Screen::height = savedScreen.second;
        folder.Remove();
    }
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    engine::TempFolder folder;
    std::string dir;
    std::pair<int, int> savedScreen;
    engine::World world;
    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ScreenshotWriteTest, WritesAWholePictureOrReportsWhy) {
    const std::string path = dir + "shot.png";
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
    SDL_Surface* loaded = looktest::LoadPng(path);
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    EXPECT_EQ(loaded->w, 96);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(Entries(), 1u);  // no temporary left beside it
    const auto whole = fs::file_size(path);

    // A full disk part-way through the picture: a file-size limit below the picture's size.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = whole / 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = renderer->SaveScreenshot(path, &error);
    const bool writtenNew = renderer->SaveScreenshot(dir + "new.png", &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(writtenNew);
    EXPECT_NE(error.find("new.png"), std::string::npos) << error;
    EXPECT_EQ(fs::file_size(path), whole) << "the earlier picture is kept whole";
    EXPECT_FALSE(fs::exists(dir + "new.png"));
    EXPECT_EQ(Entries(), 1u);

    // A target whose folder cannot be made: a file stands where the folder should be.
    std::ofstream(dir + "plain") << "x";
    error.clear();
    EXPECT_FALSE(renderer->SaveScreenshot(dir + "plain/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
