// A save that cannot be written tells the player: one short toast a run of failures, over
// whatever screen shows, while the last good file stays on disk.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "config/Texts.h"
#include "platform/ToastMessage.h"
#include "progression/SaveManager.h"
#include "tests/core/GameFlowFixture.h"

namespace {

class SaveFailureFlowTest : public flowtest::GameFlowTest {};

TEST_F(SaveFailureFlowTest, AFailedSaveShowsOneToastAndKeepsTheLastGoodFile) {
    WriteSave([](rg::GameSaveData& d) {
        d.currentStageIndex = 2;
        d.currentGoldCount = 777;
        d.isStageHandleInputGuideFinished = true;
        d.isMenuUIGuideFinished = true;
    });
    Launch();
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    rg::SaveManager* save = rg::SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    const std::unique_ptr<rg::GameSaveData> before = ReadSave();
    ASSERT_NE(before, nullptr);

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = 64;  // a full disk
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    rg::GameManager::CurrentSave()->currentGoldCount = 1;
    save->Save();
    save->Save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    Frames();

    const auto toasts = world->FindObjectsOfType<rg::ToastMessage>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->text(), rg::Tr("save.failed"));
    EXPECT_EQ(ReadSave()->currentGoldCount, 777) << "the last good save stays";
    Seconds(2.0f);
    EXPECT_TRUE(world->FindObjectsOfType<rg::ToastMessage>().empty()) << "it fades by itself";
}

}  // namespace
