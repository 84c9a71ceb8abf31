#pragma once
// A headless world with one 720 x 1280 canvas and fake screen services that record what the
// screens ask for, for the screen suites.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/GameSaveData.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "ui/ScreenServices.h"

namespace screentest {

// Records every request as a word ("click", "loadMenu", "ad:Revive", "save", ...). Rewarded ads
// end at once, watched, when `adsFinishAtOnce` is set (a platform without ads); otherwise they
// wait for FinishAd. A "save now" also runs `onSave` when set (a test that writes the record).
class FakeServices final : public rg::ScreenServices {
public:
    rg::GameSaveData save;
    std::vector<std::string> calls;
    bool adsFinishAtOnce = false;
    std::function<void()> onSave;

    rg::GameSaveData* SaveData() override { return &save; }
    void SaveNow() override {
        calls.push_back("save");
        if (onSave) onSave();
    }
    void PlayBtnClick() override { calls.push_back("click"); }
    void PlayAddItems() override { calls.push_back("addItems"); }
    void ShowAd(rg::AdType adType) override {
        calls.push_back("ad:" + std::string(rg::ToString(adType)));
        if (adsFinishAtOnce) FinishAd(adType, true);
    }
    engine::Subscription SubscribeFinishWatchAd(std::function<void(rg::AdType, bool)> handler) override {
        return adFinished.Subscribe(std::move(handler));
    }
    void ShowInterAd() override { calls.push_back("interAd"); }
    void ShareWXMessage() override { calls.push_back("share"); }
    void LoadMenu() override { calls.push_back("loadMenu"); }
    void ChangeToFailState() override { calls.push_back("fail"); }
    void RefreshMenuDisplays() override { calls.push_back("refreshMenu"); }
    void RegisterGameUI(rg::GameUI&) override { calls.push_back("registerGameUI"); }
    void RegisterMenuUI(rg::MenuUI&) override { calls.push_back("registerMenuUI"); }

    void FinishAd(rg::AdType adType, bool finished) { adFinished.Invoke(adType, finished); }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

private:
    engine::Event<rg::AdType, bool> adFinished;
};

class ScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ScreenTest() {
        rg::ScreenServices::Install(&services);
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
    }
    ~ScreenTest() override {
        rg::ScreenServices::Install(nullptr);
        engine::Time::timeScale = 1.0f;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Steps whole frames until `seconds` of real time have gone by.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Taps an element by its object name as the automation console does; false if it could not.
    bool Tap(const std::string& name) {
        std::string error;
        bool clicked = engine::EventSystem::Ensure(world)->Click(name, &error);
        if (!clicked) lastTapError = error;
        return clicked;
    }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    FakeServices services;
    engine::World world;
    engine::GameObject* canvasObject = nullptr;
    std::string lastTapError;
};

}  // namespace screentest
