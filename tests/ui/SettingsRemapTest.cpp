#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "platform/SettingsService.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/SettingsPanelUI.h"

namespace {

using engine::InputAction;
using engine::InputSource;
namespace Key = engine::Key;

// The settings panel's controls table on a running game's settings (kept in a scratch folder):
// a cell waits for a key and gives it to its command, which the world's input then uses.
class SettingsRemapTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rowguard-remap-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
        settings = std::make_unique<rg::SettingsService>(dir, rg::PlayerSettings{});
        settings->ApplyAll();
        panel = rg::SettingsPanelUI::Build(canvasObject);
        ASSERT_NE(panel, nullptr);
        panel->Show();
        Frame();
    }
    void TearDown() override {
        panel = nullptr;
        settings.reset();
        std::filesystem::remove_all(dir);
    }
    void PressKey(int code) {
        world.input().FeedPress(InputSource::Keyboard, code);
        Frame();
    }
    std::string Cell(const std::string& name) {
        engine::GameObject* o = engine::EventSystem::Of(world)->Find("SettingsPanelUI/" + name);
        const engine::Text* t = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text : "?";
    }
    const std::vector<int>& Keys(InputAction a) {
        return settings->Get().controls.Of(InputSource::Keyboard, a);
    }

    std::string dir;
    std::unique_ptr<rg::SettingsService> settings;
    rg::SettingsPanelUI* panel = nullptr;
};

TEST_F(SettingsRemapTest, ACellTakesTheNextKeyAndAKeyInUseSwaps) {
    EXPECT_EQ(Cell("rotateKeysBtn"), "↑ / W / X") << "the table shows the bindings in force";
    EXPECT_EQ(Cell("pausePadBtn"), "Start");

    // S belongs to Drop: Rotate takes it, Drop takes Rotate's up arrow.
    ASSERT_TRUE(Tap("rotateKeysBtn"));
    Frame();
    EXPECT_TRUE(panel->IsWaiting());
    EXPECT_TRUE(world.input().capturingControl) << "the chosen key must do nothing else";
    PressKey(Key::S);
    EXPECT_FALSE(panel->IsWaiting());
    EXPECT_FALSE(world.input().capturingControl);
    EXPECT_EQ(Keys(InputAction::Rotate), (std::vector<int>{Key::S, Key::W, Key::X}));
    EXPECT_EQ(Keys(InputAction::Drop), (std::vector<int>{Key::Down, Key::Up, Key::Space}));
    EXPECT_EQ(Cell("rotateKeysBtn"), "S / W / X");
    EXPECT_EQ(world.input().bindings, settings->Get().controls) << "the game's input uses them at once";
    EXPECT_EQ(rg::PlayerSettings::Load(dir).controls, settings->Get().controls)
        << "and settings.json keeps them";

    // Escape cancels; the panel stays open and nothing changes.
    ASSERT_TRUE(Tap("pauseKeysBtn"));
    Frame();
    PressKey(Key::Escape);
    EXPECT_FALSE(panel->IsWaiting());
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(Keys(InputAction::Pause), (std::vector<int>{Key::Escape, Key::P}));

    // A pad button for a keyboard cell is not taken; closing the panel stops the wait.
    ASSERT_TRUE(Tap("moveLeftKeysBtn"));
    Frame();
    world.input().FeedPress(InputSource::Controller, engine::PadButton::Y);
    Frame();
    EXPECT_TRUE(panel->IsWaiting());
    panel->Hide();
    Frame();
    EXPECT_FALSE(world.input().capturingControl);
    EXPECT_EQ(Keys(InputAction::MoveLeft), (std::vector<int>{Key::Left, Key::A}));
}

}  // namespace
