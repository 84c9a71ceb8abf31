#pragma once
// Says which platform the game runs on and offers the platform's small services: the frame
// rate, the share card and a short vibration. The single instance lives on an object of the
// manager scene for the whole run. On `WX` it works through the mini-game host it is given
// (its services go to that host); everywhere else sharing and vibrating do nothing. Other
// platform code (the ad manager, the reports) asks it for the host through `MiniGame()`.
//
// The platform type and the host are constructor arguments, because the creation step (which
// sets the frame rate) runs as soon as the component is added.

#include <optional>
#include <string>

#include "common/Singleton.h"
#include "config/Texts.h"
#include "platform/MiniGameHost.h"
#include "platform/PlatformType.h"

namespace rg {

// The card that sharing sends.
struct ShareSettings {
    std::string title = Tr("share.title");
    std::string imageUrlId = "Um93Z3VhcmRTaGFyZUNhcmQx";  // 24 characters of Base64
    std::string imageUrl = "https://rowguard.invalid/share/card.png";
};

class PlatFormModule : public Singleton<PlatFormModule> {
public:
    static constexpr int kFramesPerSecond = 60;

    explicit PlatFormModule(PlatformType type = PlatformType::Android, MiniGameHost* host = nullptr);

    PlatformType platformType;
    // The vibration request; made at start on `WX`.
    std::optional<VibrateShortOption> vibrateShortOption;
    ShareSettings shareSettings;

    // A short vibration on `WX`; nothing elsewhere. Called when a piece lands.
    static void VibrateShort();
    // Opens the share dialog with the share card on `WX`; nothing elsewhere.
    static void ShareWXMessage();
    // The mini-game host when the platform is `WX` and a host is set, else null.
    static MiniGameHost* MiniGame();
    // The instance's platform type; `Android` (a plain app) while there is no instance.
    static PlatformType CurrentPlatformType();

    MiniGameHost* host() const { return host_; }
    ShareCard MakeShareCard() const;

protected:
    void Awake() override;
    void Start() override;

private:
    MiniGameHost* host_;
};

}  // namespace rg
