/*
 * Signs a player in from a stored token file or through a dialog, and hands out the resulting
 * profile. `Init` must accept a client identifier first, since both sign-in calls refuse without
 * one. A stored token has to pass the file, field, client and expiry checks before it changes any
 * member; an accepted dialog makes a new token, rebuilds the profile and writes both to disk. The
 * two routes end in the same `accessToken`, `profile` and `loggedIn`. Answers go through
 * `pending`, which `Update` runs.
 */
#include "platform/LocalLoginService.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "config/Texts.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "platform/LoginDialog.h"

namespace rg {
namespace {

// Each byte becomes two hex digits, so a token is 64 characters long; `SignInFromFile` turns down
// a stored token of any other length.
constexpr std::size_t kTokenBytes = 32;

long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Hex digits from the system's secure random source (not the game's seeded one).
std::string RandomHex(std::size_t bytes) {
    std::random_device device;
    std::string out;
    out.reserve(bytes * 2);
    // Only the low byte of each draw is used, and the zero padding keeps small values at two
    // digits: 10 gives "0a".
    for (std::size_t i = 0; i < bytes; ++i) out += fmt::format("{:02x}", device() & 0xFFu);
    return out;
}

bool IsHex(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

LoginError NotLoggedIn(std::string why) { return {LoginService::kErrorNotLoggedIn, std::move(why), true}; }

// Repeats the call because write may take only part of the bytes: if 60 of 100 are taken, the next
// round offers the other 40. On false, errno still holds the cause for `StoreToken`.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads a file that must be private to its owner. Sets `why` (no content in it) on refusal.
std::optional<std::string> ReadPrivateFile(const std::string& path, std::string& why, bool& missing) {
    missing = false;
    // Not blocking: a FIFO at the path is refused below instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only an absent file counts as missing; `SignInFromFile` takes that as a player without a
        // token and logs no warning.
        missing = errno == ENOENT;
        why = errno == ELOOP ? fmt::format("{} is a symbolic link; only a plain file is trusted", path)
                             : fmt::format("cannot open {}: {}", path, std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> result;
    // Checked on the open file itself, so the file cannot be swapped between check and read.
    if (::fstat(fd, &info) != 0) {
        why = fmt::format("cannot inspect {}: {}", path, std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        why = fmt::format("{} is not a plain file", path);
    } else if (info.st_uid != ::geteuid()) {
        why = fmt::format("{} belongs to another user", path);
    } else if ((info.st_mode & 077) != 0) {
        why = fmt::format("{} can be read or changed by other users (mode {:04o}); it must be 0600", path,
                          static_cast<unsigned>(info.st_mode & 07777));
    } else {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        if (n < 0)
            why = fmt::format("cannot read {}: {}", path, std::strerror(errno));
        else
            result = std::move(text);
    }
    ::close(fd);
    return result;
}

}  // namespace

LocalLoginService::LocalLoginService(LocalLoginSettings settings) : settings_(std::move(settings)) {}

std::string LocalLoginService::TokenFilePath() const {
    return engine::Paths::PersistentDataPath() + settings_.tokenFileName;
}

void LocalLoginService::Answer(Done done, std::optional<LoginError> error) {
    if (!done) return;
    Post([done = std::move(done), error = std::move(error)] { done(error); });
}

void LocalLoginService::Update() { pending.RunDue(); }

// Waiting answers are dropped, so their callers hear nothing more. The dialog is cut off from its
// handler before it is destroyed, so its end is not reported to a service that is going away.
void LocalLoginService::OnDestroy() {
    pending.Clear();
    if (LoginDialog* d = dialog.Get()) {
        d->onAnswered = nullptr;
        d->world().Destroy(&d->gameObject());
    }
}

// A refused identifier also withdraws an earlier acceptance, so `Login` and `GetAccessToken` fail
// until a good one arrives. An existing sign-in is left as it was.
std::optional<LoginError> LocalLoginService::Init(const std::string& id) {
    if (!IsValidClientId(id)) {
        initialized = false;
        LoginError error{
            kErrorBadClientId,
            fmt::format("the client identifier '{}' must be 18 lowercase letters and digits", id), true};
        engine::Log::Error("login: {}", error.message);
        return error;
    }
    clientId = id;
    initialized = true;
    return std::nullopt;
}

// Every failure returns before the members are set, so an unusable file leaves the profile and the
// sign-in state untouched.
std::optional<LoginError> LocalLoginService::SignInFromFile() {
    const std::string path = TokenFilePath();
    std::string why;
    bool missing = false;
    std::optional<std::string> text = ReadPrivateFile(path, why, missing);
    if (!text) {
        if (missing) return NotLoggedIn("no stored access token");
        engine::Log::Warn("login: not using the stored access token: {}", why);
        return NotLoggedIn("the stored access token cannot be used: " + why);
    }
    // The parse problem is not logged: its message could quote the file.
    nlohmann::ordered_json stored =
        engine::JsonText::Parse<nlohmann::ordered_json>(*text).value_or(nlohmann::ordered_json());
    // Gives null for a missing key and also when `stored` is not an object, as with text that did
    // not parse. The pointers lead into `stored` and live no longer than it.
    auto field = [&](const char* key) -> const nlohmann::ordered_json* {
        if (!stored.is_object()) return nullptr;
        auto it = stored.find(key);
        return it == stored.end() ? nullptr : &*it;
    };
    const auto* storedClient = field("client_id");
    const auto* storedToken = field("access_token");
    const auto* expiresAt = field("expires_at");
    const auto* storedProfile = field("profile");
    if (!storedClient || !storedClient->is_string() || !storedToken || !storedToken->is_string() ||
        !IsHex(storedToken->get<std::string>(), kTokenBytes * 2) || !expiresAt ||
        !expiresAt->is_number_integer() || !storedProfile || !storedProfile->is_object()) {
        engine::Log::Warn("login: the stored access token file {} is damaged; signing in again", path);
        return NotLoggedIn("the stored access token file is damaged");
    }
    if (storedClient->get<std::string>() != clientId)
        return NotLoggedIn("the stored access token was issued to another client");
    // The expiry second itself is already too late: with expires_at 1000, a token works at 999 and
    // is refused at 1000.
    if (expiresAt->get<long long>() <= NowSeconds())
        return NotLoggedIn("the stored access token has expired");

    accessToken = storedToken->get<std::string>();
    profile = *storedProfile;
    loggedIn = true;
    return std::nullopt;
}

// The initialisation is checked at the call, but the file is read when the posted task runs. That
// happens even without a `done`, since the read also performs the sign-in.
void LocalLoginService::GetAccessToken(Done done) {
    if (!initialized)
        return Answer(std::move(done),
                      LoginError{kErrorNotInitialized, "the login service is not initialised", true});
    Post([this, done = std::move(done)] {
        std::optional<LoginError> error = SignInFromFile();
        if (done) done(error);
    });
}

engine::GameObject* LocalLoginService::CreateOverlayRoot(const std::string& name) {
    // Made in the service's own scene, which outlives the content scenes.
    engine::SceneManager& scenes = world().scenes();
    // New objects land in the active scene, so the service's scene is made active just for the
    // creation. When it is missing, already active or cannot be activated, there is nothing to put
    // back.
    engine::Scene* previous = scenes.GetActiveScene();
    engine::Scene* own = gameObject().scene();
    const bool switched = own && own != previous && scenes.SetActiveScene(own);
    engine::GameObject* root = world().CreateObject(name);
    if (switched) scenes.SetActiveScene(previous);
    return root;
}

void LocalLoginService::Login(Done done) {
    if (!initialized)
        return Answer(std::move(done),
                      LoginError{kErrorNotInitialized, "the login service is not initialised", true});
    if (dialog)
        return Answer(std::move(done), LoginError{kErrorBusy, "a login is already in progress", true});
    // The guest name stays with the player across sign-ins once there is a profile.
    std::string nickName = profile.value("nick_name", std::string{});
    if (nickName.empty()) nickName = Tr("login.guest", RandomHex(2));
    LoginDialog* made = LoginDialog::Build(*CreateOverlayRoot("LoginDialog"), nickName);
    // A handle rather than `this`, because the dialog is an object of its own and could answer
    // after the service is gone; the answer is then dropped.
    engine::Handle<LocalLoginService> self(this);
    made->onAnswered = [self, done = std::move(done), nickName](bool accepted) mutable {
        LocalLoginService* service = self.Get();
        if (!service) return;
        // The name goes into the profile before `Answered` rebuilds it, since that method reads it
        // from there. A cancelled login does not keep it, so the next dialog draws a new guest
        // name.
        if (accepted && service->profile.value("nick_name", std::string{}).empty())
            service->profile["nick_name"] = nickName;
        service->Answered(accepted, std::move(done));
    };
    dialog = made;
}

void LocalLoginService::Answered(bool accepted, Done done) {
    // Released first, so that a new `Login` is not turned away as busy because of a dialog that
    // has already answered.
    dialog.Reset();
    if (!accepted)
        return Answer(std::move(done), LoginError{kErrorCancelled, "the player cancelled the login", true});

    const std::string token = RandomHex(kTokenBytes);
    const long long now = NowSeconds();
    // Widened before multiplying, so a long lifetime does not overflow int. The default 30 days
    // add 30 x 24 x 3600 = 2,592,000 seconds.
    const long long expiresAt = now + static_cast<long long>(settings_.tokenLifetimeDays) * 24 * 3600;
    std::string userId = profile.value("user_id", std::string{});
    if (userId.empty()) userId = "u" + RandomHex(8);
    const std::string nickName = profile.value("nick_name", std::string{});
    // Starting from an empty object drops every field but the three set here, so the id and the
    // name have to be read out first.
    profile = nlohmann::ordered_json::object();
    profile["user_id"] = userId;
    profile["nick_name"] = nickName;
    profile["signed_in_at"] = now;
    accessToken = token;
    loggedIn = true;
    // A token that cannot be stored still signs the player in for this run.
    if (std::string problem = StoreToken(token, expiresAt); !problem.empty())
        engine::Log::Warn("login: signed in, but the access token could not be stored: {}", problem);
    Answer(std::move(done), std::nullopt);
}

std::string LocalLoginService::StoreToken(const std::string& token, long long expiresAt) const {
    const std::string path = TokenFilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return fmt::format("cannot make the folder of {}: {}", path, ec.message());

    nlohmann::ordered_json stored;
    stored["client_id"] = clientId;
    stored["access_token"] = token;
    stored["expires_at"] = expiresAt;
    stored["profile"] = profile;
    const std::string text = stored.dump();

    // Written beside the target and renamed over it, private from its first byte on.
    const std::string temporary = fmt::format("{}.tmp-{}", path, static_cast<long>(::getpid()));
    ::unlink(temporary.c_str());
    // O_EXCL fails when the name exists, so a leftover from a run with the same process number is
    // unlinked just before.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fmt::format("cannot create {}: {}", temporary, std::strerror(errno));
    std::string problem;
    // The umask can cut down the mode given to open, so it is set again to exactly 0600. The flush
    // comes before the rename, so the final name does not point at data still unwritten.
    if (::fchmod(fd, 0600) != 0)
        problem = fmt::format("cannot make {} private: {}", temporary, std::strerror(errno));
    else if (!WriteAll(fd, text))
        problem = fmt::format("cannot write {}: {}", temporary, std::strerror(errno));
    else if (::fsync(fd) != 0)
        problem = fmt::format("cannot flush {}: {}", temporary, std::strerror(errno));
    if (::close(fd) != 0 && problem.empty())
        problem = fmt::format("cannot close {}: {}", temporary, std::strerror(errno));
    if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        problem = fmt::format("cannot replace {}: {}", path, std::strerror(errno));
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Flushing the folder helps the rename itself last through a power cut. The token file is in
    // place by now, so a failure here is not reported.
    if (int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

// Both conditions are tested when the task runs, so an `Init` or a sign-in finished in between
// still counts, and the profile is the one of that moment.
void LocalLoginService::FetchProfile(ProfileDone done) {
    if (!done) return;
    Post([this, done = std::move(done)] {
        if (!initialized)
            done(LoginError{kErrorNotInitialized, "the login service is not initialised", true}, {});
        else if (!loggedIn)
            done(NotLoggedIn("nobody is signed in"), {});
        else
            done(std::nullopt, profile);
    });
}

}  // namespace rg
