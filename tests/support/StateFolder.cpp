// Every test run keeps its log files and session recordings (the game's and those of the game
// binaries the tests start) in a scratch state folder of its own, never in the user's
// ~/.local/state, and removes it at the end.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class ScratchStateFolder : public testing::Environment {
public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rowguard-test-state-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

const auto* const kScratchState = testing::AddGlobalTestEnvironment(new ScratchStateFolder);

}  // namespace
