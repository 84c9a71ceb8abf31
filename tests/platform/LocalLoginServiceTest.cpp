/*
 * Takes the login service through start-up, its dialog and its token file, as successive runs of
 * the game would. Init has to accept the client identifier first; requests then answer through
 * callbacks on a later frame, so the tests ask, step the world and look. Confirming the dialog
 * writes a token file. Destroying the service and making another over the same folder plays a
 * restart, which must either sign in from that file or refuse it with a reason that leaves the
 * token out.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "platform/LocalLoginService.h"
#include "platform/LoginDialog.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/FifoWatchdog.h"

namespace {

using platformtest::Frames;
using rg::LocalLoginService;
using rg::LoginError;
using rg::LoginService;

// Eighteen characters, the one length Init accepts. Each service in a test uses it, so a stored
// token matches the client that reads it back.
constexpr const char* kClient = "abc123def456ghi789";

// One answer of the service, with the frame it arrived on.
struct Answer {
    // Tells an answer without an error from no answer at all; error is empty in both cases.
    bool arrived = false;
    std::optional<LoginError> error;
};

class LocalLoginServiceTest : public ::testing::Test {
protected:
    // The world owns the service. Calling this again after destroying the old one gives a service
    // that knows only what is on disk.
    LocalLoginService* MakeService() {
        auto* s = world.CreateObject("Login")->AddComponent<LocalLoginService>();
        EXPECT_FALSE(s->Init(kClient).has_value());
        return s;
    }
    // The callback keeps a reference, so the Answer has to live until the frame that delivers it.
    LoginService::Done Into(Answer& answer) {
        return [&answer](const std::optional<LoginError>& e) {
            answer.arrived = true;
            answer.error = e;
        };
    }
    // Opens the dialog and presses one of its buttons the way a player's tap would.
    Answer LoginPressing(LocalLoginService& service, const std::string& button) {
        Answer answer;
        service.Login(Into(answer));
        Frames(world);
        std::string why;
        EXPECT_TRUE(engine::EventSystem::Of(world)->Click(button, &why)) << why;
        EXPECT_FALSE(answer.arrived) << "answers come on a later frame";
        Frames(world);
        EXPECT_TRUE(answer.arrived);
        return answer;
    }
    // Reads the token from the file and not from the service, so the leak checks search for what
    // was really stored.
    std::string StoredToken(const LocalLoginService& service) const {
        return nlohmann::json::parse(platformtest::ReadText(service.TokenFilePath()))["access_token"];
    }

    // Declared before the world and so destroyed after it: the services are gone before their
    // folder is.
    platformtest::TempSaveFolder folder;
    platformtest::LogRecorder log;
    engine::World world;
};

TEST_F(LocalLoginServiceTest, ClientIdentifierMustBeEighteenLowercaseLettersAndDigits) {
    auto* service = world.CreateObject("Login")->AddComponent<LocalLoginService>();
    // Empty, one character short, one too long, uppercase, and a right-length one with an
    // underscore. Each breaks a single rule, so a missing check shows by itself.
    for (const char* bad :
         {"", "abc123def456ghi78", "abc123def456ghi7890", "ABC123DEF456GHI789", "abc123def456ghi78_"}) {
        SCOPED_TRACE(bad);
        std::optional<LoginError> error = service->Init(bad);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, LoginService::kErrorBadClientId);
    }
    Answer answer;
    service->GetAccessToken(Into(answer));
    Frames(world);
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_EQ(answer.error->code, LoginService::kErrorNotInitialized)
        << "a refused identifier leaves it uninitialised";
    // A refusal is not final: the same service still accepts a valid identifier.
    EXPECT_FALSE(service->Init(kClient).has_value());
}

TEST_F(LocalLoginServiceTest, WithoutAStoredTokenTheRequestFailsOnALaterFrame) {
    LocalLoginService* service = MakeService();
    Answer answer;
    service->GetAccessToken(Into(answer));
    // The callback must not run inside the call, or callers would get the answer before their own
    // code had gone on.
    EXPECT_FALSE(answer.arrived);
    Frames(world);
    ASSERT_TRUE(answer.arrived);
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_EQ(answer.error->code, LoginService::kErrorNotLoggedIn);
    EXPECT_TRUE(answer.error->serviceError);
    EXPECT_FALSE(service->IsLoggedIn());
    // Without a login the profile is an empty object rather than null, so it can be read with
    // defaults.
    EXPECT_EQ(service->CurrentProfile(), nlohmann::ordered_json::object());
}

TEST_F(LocalLoginServiceTest, CancellingTheDialogReports80002AndStoresNothing) {
    LocalLoginService* service = MakeService();
    Answer answer = LoginPressing(*service, "LoginCancelButton");
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_EQ(answer.error->code, 80002);
    EXPECT_FALSE(service->IsLoggedIn());
    EXPECT_EQ(service->OpenDialog(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(service->TokenFilePath()));
}

TEST_F(LocalLoginServiceTest, SigningInStoresAPrivateTokenThatTheNextRunUses) {
    LocalLoginService* service = MakeService();
    Answer answer = LoginPressing(*service, "LoginConfirmButton");
    EXPECT_FALSE(answer.error.has_value());
    ASSERT_TRUE(service->IsLoggedIn());

    struct stat info {};
    ASSERT_EQ(::stat(service->TokenFilePath().c_str(), &info), 0);
    // The mask drops the file-type bits and keeps permissions and special bits: a plain file of
    // mode 0100600 leaves 0600, read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    const std::string token = StoredToken(*service);
    EXPECT_EQ(token.size(), 64u);

    nlohmann::ordered_json profile;
    service->FetchProfile([&](const std::optional<LoginError>& e, const nlohmann::ordered_json& p) {
        EXPECT_FALSE(e.has_value());
        profile = p;
    });
    Frames(world);
    EXPECT_EQ(profile, service->CurrentProfile());
    EXPECT_FALSE(profile.value("user_id", "").empty());
    EXPECT_FALSE(profile.value("nick_name", "").empty());

    // A new run: the stored token signs in without a dialog, with the same profile.
    world.Destroy(&service->gameObject());
    Frames(world);
    LocalLoginService* next = MakeService();
    Answer stored;
    next->GetAccessToken(Into(stored));
    Frames(world);
    EXPECT_FALSE(stored.error.has_value());
    EXPECT_TRUE(next->IsLoggedIn());
    EXPECT_EQ(next->CurrentProfile()["user_id"], profile["user_id"]);
    EXPECT_EQ(next->OpenDialog(), nullptr);

    // Covers the log of the whole test: storing, fetching the profile and signing in again must
    // not print the token.
    for (const std::string& line : log.lines) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(LocalLoginServiceTest, UnusableTokenFilesAreRefusedWithAReasonButNeverTheToken) {
    LocalLoginService* service = MakeService();
    LoginPressing(*service, "LoginConfirmButton");
    const std::string path = service->TokenFilePath();
    const std::string token = StoredToken(*service);
    // The text of a good file, from which each case below starts afresh.
    const std::string original = platformtest::ReadText(path);

    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* reason;  // in the log, or in the error when nothing is logged
    };
    // Changes one field of the good file and keeps the rest valid, so the refusal can only be due
    // to that field. The temporary stream closes at the end of its statement, so the text is on
    // disk before the service reads it.
    auto rewrite = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = nlohmann::json::parse(original);
        change(j);
        std::ofstream(path, std::ios::trunc) << j.dump();
    };
    // The first two cases touch only the mode. Cutting the text at 40 characters leaves broken
    // JSON, and the other client's identifier is well formed, so it fails on the mismatch and not
    // on its shape.
    const Case cases[] = {
        {"readable by others", [&] { ::chmod(path.c_str(), 0644); }, "mode 0644"},
        {"writable by the group", [&] { ::chmod(path.c_str(), 0620); }, "mode 0620"},
        {"damaged", [&] { std::ofstream(path, std::ios::trunc) << original.substr(0, 40); }, "damaged"},
        {"another client", [&] { rewrite([](nlohmann::json& j) { j["client_id"] = "zzzzzzzzzzzzzzzzzz"; }); },
         "another client"},
        {"expired", [&] { rewrite([](nlohmann::json& j) { j["expires_at"] = 1000; }); }, "expired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Truncating an existing file keeps its mode, so the chmod is needed as well to undo an
        // earlier 0644 or 0620. Both come before the case does its damage.
        std::ofstream(path, std::ios::trunc) << original;
        ::chmod(path.c_str(), 0600);
        c.spoil();
        // Cleared before the new service starts, so a reason found below belongs to this case.
        log.lines.clear();

        world.Destroy(&service->gameObject());
        Frames(world);
        service = MakeService();
        Answer answer;
        service->GetAccessToken(Into(answer));
        Frames(world);
        ASSERT_TRUE(answer.error.has_value());
        EXPECT_EQ(answer.error->code, LoginService::kErrorNotLoggedIn);
        EXPECT_FALSE(service->IsLoggedIn());
        EXPECT_TRUE(log.Contains(c.reason) || answer.error->message.find(c.reason) != std::string::npos)
            << answer.error->message;
        for (const std::string& line : log.lines) EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(answer.error->message.find(token), std::string::npos);
    }

    // Signing in again replaces a refused file with a private one.
    ::chmod(path.c_str(), 0644);
    LoginPressing(*service, "LoginConfirmButton");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// A FIFO at the token path once blocked start-up for good, past even SIGTERM.
TEST_F(LocalLoginServiceTest, AFifoAtTheTokenPathIsRefusedWithoutWaiting) {
    LocalLoginService* service = MakeService();
    // Nothing has been stored yet, so the folder may not exist, and a FIFO cannot be made without
    // its parent.
    std::filesystem::create_directories(std::filesystem::path(service->TokenFilePath()).parent_path());
    testsupport::FifoWatchdog fifo(service->TokenFilePath());
    ASSERT_TRUE(fifo.Made());
    Answer answer;
    service->GetAccessToken(Into(answer));
    Frames(world);
    // Opening a FIFO for reading normally blocks until a writer comes. The watchdog ends such a
    // wait, so the fault shows as a failed check instead of a hung test.
    EXPECT_FALSE(fifo.Fired()) << "the read waited for a writer";
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_EQ(answer.error->code, LoginService::kErrorNotLoggedIn);
    EXPECT_NE(answer.error->message.find("not a plain file"), std::string::npos) << answer.error->message;
}

TEST_F(LocalLoginServiceTest, ASecondLoginWhileTheDialogIsOpenIsRefused) {
    LocalLoginService* service = MakeService();
    Answer first, second;
    service->Login(Into(first));
    service->Login(Into(second));
    Frames(world);
    ASSERT_TRUE(second.error.has_value());
    EXPECT_EQ(second.error->code, LoginService::kErrorBusy);
    // Refusing the second request must leave the first one pending, with its dialog still open to
    // be accepted.
    EXPECT_FALSE(first.arrived);
    ASSERT_NE(service->OpenDialog(), nullptr);
    service->OpenDialog()->Accept();
    Frames(world);
    EXPECT_TRUE(first.arrived);
    EXPECT_FALSE(first.error.has_value());
}

}  // namespace
