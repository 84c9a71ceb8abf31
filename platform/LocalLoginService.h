#pragma once
// The account login on a desktop. It lives as a component on an object of the manager scene;
// the game manager drives it at start-up through `LoginService`.
//
// The access token is kept in "<save folder>/login_token.json" together with the client
// identifier it was issued to, its expiry and the player's profile. The file is written
// atomically and created readable and writable by its owner only (mode 0600). A token file
// that is not a plain file, that belongs to another user, or that anyone but its owner may
// read or write is refused: the reason goes to the log (never the token) and the player signs
// in again, which replaces the file with a private one. The interactive login is LoginDialog;
// signing in there makes a fresh random token and a guest profile. Every answer runs in the
// component's update of a later frame than the call.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/LoginService.h"
#include "platform/NextFrameTasks.h"

namespace rg {

class LoginDialog;

struct LocalLoginSettings {
    std::string tokenFileName = "login_token.json";
    int tokenLifetimeDays = 30;
};

class LocalLoginService : public engine::Component, public LoginService {
public:
    explicit LocalLoginService(LocalLoginSettings settings = {});

    std::optional<LoginError> Init(const std::string& clientId) override;
    void GetAccessToken(Done done) override;
    void Login(Done done) override;
    nlohmann::ordered_json CurrentProfile() const override { return profile; }
    void FetchProfile(ProfileDone done) override;
    bool IsLoggedIn() const override { return loggedIn; }

    std::string TokenFilePath() const;
    // The dialog of an interactive login in progress, or null.
    LoginDialog* OpenDialog() const { return dialog.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Runs `task` in the first update of a later frame.
    void Post(std::function<void()> task) { pending.Post(std::move(task)); }
    // Answers `done` on a later frame.
    void Answer(Done done, std::optional<LoginError> error);
    // Signs in from the token file; the error says why not.
    std::optional<LoginError> SignInFromFile();
    // The player's answer to the dialog.
    void Answered(bool accepted, Done done);
    // Writes the token file privately; empty on success, else why not.
    std::string StoreToken(const std::string& token, long long expiresAt) const;
    engine::GameObject* CreateOverlayRoot(const std::string& name);

    LocalLoginSettings settings_;
    std::string clientId;
    bool initialized = false;
    bool loggedIn = false;
    std::string accessToken;  // in memory only while signed in; never logged
    nlohmann::ordered_json profile = nlohmann::ordered_json::object();
    engine::Handle<LoginDialog> dialog;
    NextFrameTasks pending;
};

}  // namespace rg
