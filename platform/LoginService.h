#pragma once
// The account login the game uses on the platform `DizIzaZuza`: it is initialised with the
// client identifier, signs the player in from a stored access token or through an interactive
// login the player can cancel, and gives the player's profile. The game manager runs it once
// at start-up. `LocalLoginService` is the desktop implementation.
//
// Threads: every call is made on the main thread and answers on the main thread, on a later
// frame than the call. Errors that are the service's own carry one of the codes below; other
// failures come with `serviceError` false. No call, error or log line ever carries the access
// token itself.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rg {

struct LoginSettings {
    std::string clientId = "rowguarddesktop001";  // 18 lowercase letters and digits
};

struct LoginError {
    int code = 0;
    std::string message;
    bool serviceError = true;  // false: a failure outside the service's own error kind
};

class LoginService {
public:
    static constexpr int kErrorNotLoggedIn = 80001;  // no usable stored token, or no sign-in yet
    static constexpr int kErrorCancelled = 80002;    // the player cancelled the interactive login
    static constexpr int kErrorNotInitialized = 80003;
    static constexpr int kErrorBadClientId = 80004;
    static constexpr int kErrorBusy = 80005;  // an interactive login is already open

    using Done = std::function<void(const std::optional<LoginError>& error)>;
    using ProfileDone =
        std::function<void(const std::optional<LoginError>& error, const nlohmann::ordered_json& profile)>;

    virtual ~LoginService() = default;

    // Sets the client identifier. Returns the error when it is not 18 lowercase letters and
    // digits; the service then stays uninitialised and every call fails.
    virtual std::optional<LoginError> Init(const std::string& clientId) = 0;
    // Signs in with the stored access token; fails when there is none that can be used.
    virtual void GetAccessToken(Done done) = 0;
    // Asks the player to sign in; a cancel fails with kErrorCancelled.
    virtual void Login(Done done) = 0;
    // The profile as known now: an empty object before a sign-in.
    virtual nlohmann::ordered_json CurrentProfile() const = 0;
    // Asks the service for the signed-in player's profile.
    virtual void FetchProfile(ProfileDone done) = 0;
    virtual bool IsLoggedIn() const = 0;

    // Whether `clientId` has the form a client identifier must have.
    static bool IsValidClientId(const std::string& clientId) {
        if (clientId.size() != 18) return false;
        for (char c : clientId)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
        return true;
    }
};

}  // namespace rg
