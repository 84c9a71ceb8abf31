/*
 * Queues command lines from a script or standard input, runs them in order on the frame loop's
 * thread and hands out JSON answers. ConsoleLineCutter turns blocks of bytes into lines for both
 * sources, and EnqueueLine puts them into lines_, which the reader thread shares with the loop.
 * WantsFrames drains that queue until a `step` or `until` sets pending_; AfterFrame then counts
 * frames and answers once that command is done, which lets the queue move on. mutex_ guards
 * lines_, readerRunning_ and quit_, while pending_ belongs to the loop's thread alone.
 */
#include "app/Console.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace rg {
namespace {

// The carriage return counts as blank, so a script with CRLF line ends gives the same commands.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Nothing but blanks: substr with npos as its start would throw.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Digits only, and at most 12 of them, so the largest value is 999999999999 and stoll cannot
// overflow. Zero passes; callers check their own lower bound. `out` is untouched on failure, which
// keeps a caller's default.
bool ParseCount(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 12) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    out = std::stoll(text);
    return true;
}

// `until` compares these with the host's GameStateName as text, so the spelling must match it
// exactly. Execute's error message repeats the list by hand.
const char* const kStateNames[] = {"None", "Battle", "Menu", "Pause", "Success", "Revive", "PowerUp", "Fail"};

bool IsStateName(const std::string& s) {
    for (const char* n : kStateNames)
        if (s == n) return true;
    return false;
}

}  // namespace

// The host is kept by reference and must outlive the console.
Console::Console(ConsoleHost& host, std::function<void(const std::string&)> out)
    : host_(host), out_(std::move(out)) {}

Console::~Console() { StopReader(); }

// A std::thread destroyed while joinable ends the program, so the reader is woken and joined
// first. The pipe is closed only after the join, since the reader polls it until then. Without a
// reader the descriptors are -1 and nothing happens.
void Console::StopReader() {
    if (reader_.joinable()) {
        const char wake = 1;
        while (write(wakeFds_[1], &wake, 1) < 0 && errno == EINTR) {
        }
        reader_.join();
    }
    for (int& fd : wakeFds_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

// A line may span several calls: "ab\ncd" hands on "ab" and keeps "cd", then "e\n" hands on "cde".
void ConsoleLineCutter::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t nl = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, nl);
        // Tested before appending, so line_ never grows past the limit; a line of exactly limit_
        // bytes is still kept.
        if (!tooLong_ && line_.size() + piece.size() > limit_) {
            tooLong_ = true;
            std::string().swap(line_);  // its memory goes back at once
        }
        if (!tooLong_) line_.append(piece);
        if (nl == std::string_view::npos) return;
        emit_(std::move(line_), tooLong_);
        // line_ was moved from and its content is unspecified until cleared.
        line_.clear();
        tooLong_ = false;
        bytes.remove_prefix(nl + 1);
    }
}

void ConsoleLineCutter::Finish() {
    // Input that ends in a newline leaves nothing here, so no extra empty line is handed on. An
    // overlong line has no text left, hence the test of the flag.
    if (!line_.empty() || tooLong_) emit_(std::move(line_), tooLong_);
    line_.clear();
    tooLong_ = false;
}

bool Console::LoadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("cannot read the script file '" + path + "'");
        return false;
    }
    ConsoleLineCutter cutter(
        kMaxLineBytes, [this](std::string line, bool tooLong) { EnqueueLine(std::move(line), tooLong); });
    char buffer[65536];
    // The last, short block makes read() fail although its bytes are in the buffer, so gcount
    // decides. A file of 100000 bytes comes as 65536, then 34464 with a failed read, then 0, which
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        cutter.Feed(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
    cutter.Finish();
    return true;
}

void Console::ReadStandardInput() {
    if (reader_.joinable()) return;
    if (pipe2(wakeFds_, O_CLOEXEC) != 0) {
        Fail(std::string("cannot read standard input: ") + std::strerror(errno));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Set before the thread starts: otherwise Finished could see an empty queue and no reader,
        // and a headless run would end before its first command.
        readerRunning_ = true;
    }
    reader_ = std::thread([this] { ReadLines(STDIN_FILENO); });
}

void Console::ReadLines(int fd) {
    ConsoleLineCutter cutter(
        kMaxLineBytes, [this](std::string line, bool tooLong) { EnqueueLine(std::move(line), tooLong); });
    char buffer[65536];
    for (;;) {
        // Waiting here, not in read(), is what lets StopReader interrupt a quiet input.
        pollfd waits[2] = {{fd, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (waits[1].revents) break;  // the console is closing
        if (!waits[0].revents) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;  // end of input, or an error that will not pass
        cutter.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    // Before the lock, because it queues through EnqueueLine, which takes the same non-recursive
    // mutex. Also before the flag drops, so Finished cannot report true while the last line is
    // still unqueued.
    cutter.Finish();  // a last line without its newline
    std::lock_guard lock(mutex_);
    readerRunning_ = false;
}

void Console::Enqueue(std::string line) { EnqueueLine(std::move(line), false); }

// An overlong line is queued too, with empty text, so that its error comes in its place among the
// answers.
void Console::EnqueueLine(std::string text, bool tooLong) {
    std::lock_guard lock(mutex_);
    if (quit_) return;
    lines_.push_back({std::move(text), tooLong});
}

// The lock is held only while the line is taken out. The command then runs without it, so the
// reader can keep queueing and `quit` can lock the mutex itself.
bool Console::PopLine(Line& line) {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
}

bool Console::Finished() const {
    std::lock_guard lock(mutex_);
    return lines_.empty() && !pending_ && !readerRunning_;
}

// For "state", "step 2", "state", the first call answers `state` and returns true. It returns true
// again after one frame; after the second frame AfterFrame has answered, and the next call runs
// the last `state` and returns false.
bool Console::WantsFrames() {
    while (!pending_) {
        Line line;
        if (!PopLine(line)) return false;
        if (line.tooLong)
            Fail("the line is longer than " + std::to_string(kMaxLineBytes) +
                 " bytes (1 MiB), the most the console reads; it was skipped");
        else
            Execute(line.text);
    }
    return true;
}

void Console::AfterFrame() {
    if (!pending_) return;
    Pending& p = *pending_;
    ++p.framesRun;
    if (p.kind == Pending::Kind::Step) {
        if (--p.framesLeft <= 0) {
            // Copied before the reset, since p refers into pending_; the `until` branches do the
            // same.
            const long long n = p.framesRun;
            pending_.reset();
            Ok({{"frames", n}});
        }
        return;
    }
    // The state is tested before the frame budget, so with `until Menu 10` reaching Menu on the
    // tenth frame still succeeds.
    if (host_.GameStateName() == p.state) {
        const long long n = p.framesRun;
        pending_.reset();
        Ok({{"frames", n}, {"gameState", host_.GameStateName()}});
    } else if (--p.framesLeft <= 0) {
        const std::string wanted = p.state;
        const long long n = p.framesRun;
        pending_.reset();
        Fail("game state " + wanted + " not reached within " + std::to_string(n) + " frames (now " +
             host_.GameStateName() + ")");
    }
}

void Console::Ok(nlohmann::json extra) {
    // The ordered type keeps "ok" as the first key of every answer.
    nlohmann::ordered_json j = {{"ok", true}};
    for (auto& [k, v] : extra.items()) j[k] = v;
    out_(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Console::Fail(const std::string& error) {
    nlohmann::ordered_json j = {{"ok", false}, {"error", error}};
    // Bytes that are not valid UTF-8 are replaced rather than thrown on. A throw here would escape
    // Execute, whose catch block itself calls Fail.
    out_(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Console::Execute(const std::string& raw) {
    std::string line = raw;
    // A '#' starts a comment anywhere in the line, so no argument can contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) return;  // blank lines and comments answer nothing
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);

    try {
        if (cmd == "step") {
            long long n = 1;
            if (args.size() > 1 || (args.size() == 1 && (!ParseCount(args[0], n) || n < 1)))
                return Fail("usage: step N (N a whole number of frames, at least 1)");
            // No answer yet: AfterFrame gives it when the frames have run.
            pending_ = Pending{Pending::Kind::Step, n, 0, {}};
        } else if (cmd == "until") {
            if (args.empty() || args.size() > 2) return Fail("usage: until STATE [MAXFRAMES]");
            if (!IsStateName(args[0]))
                return Fail("unknown game state '" + args[0] +
                            "' (None, Battle, Menu, Pause, Success, Revive, PowerUp, Fail)");
            long long max = kDefaultUntilFrames;
            if (args.size() == 2 && (!ParseCount(args[1], max) || max < 1))
                return Fail("MAXFRAMES must be a whole number of frames, at least 1");
            // Already there: answered at once with 0 frames, and the world is not stepped.
            if (host_.GameStateName() == args[0]) return Ok({{"frames", 0}, {"gameState", args[0]}});
            pending_ = Pending{Pending::Kind::Until, max, 0, args[0]};
        } else if (cmd == "press") {
            if (args.size() != 1)
                return Fail(
                    "usage: press KEY (left, right, rotate, drop, pause, confirm, back, up, down, 1, 2, 3, "
                    "pad-a, ...)");
            std::string error;
            if (!host_.PressCommand(args[0], error)) return Fail(error);
            Ok();
        } else if (cmd == "exp") {
            long long n = 0;
            // The upper bound also keeps the cast to int below from overflowing.
            if (args.size() != 1 || !ParseCount(args[0], n) || n < 1 || n > 1'000'000'000)
                return Fail("usage: exp N (N whole battle experience, 1 to 1000000000)");
            std::string error;
            if (!host_.AddBattleExp(static_cast<int>(n), error)) return Fail(error);
            Ok();
        } else if (cmd == "tap") {
            if (args.size() != 1) return Fail("usage: tap NAME");
            std::string error;
            if (!host_.Tap(args[0], error)) return Fail(error);
            Ok();
        } else if (cmd == "state") {
            if (!args.empty()) return Fail("usage: state");
            Ok({{"state", host_.State()}});
        } else if (cmd == "save") {
            if (!args.empty()) return Fail("usage: save");
            std::string text, error;
            if (!host_.SaveText(text, error)) return Fail(error);
            Ok({{"save", text}});
        } else if (cmd == "screenshot") {
            if (args.size() != 1) return Fail("usage: screenshot FILE");
            std::string error;
            if (!host_.Screenshot(args[0], error)) return Fail(error);
            Ok({{"file", args[0]}});
        } else if (cmd == "quit") {
            if (!args.empty()) return Fail("usage: quit");
            // Answered before the host is told to quit. Commands still queued behind this one are
            // then discarded without an answer.
            Ok();
            host_.Quit();
            std::lock_guard lock(mutex_);
            quit_ = true;
            lines_.clear();
        } else {
            Fail("unknown command '" + cmd +
                 "' (step, until, press, exp, tap, state, save, screenshot, quit)");
        }
    } catch (const std::exception& e) {
        // An exception from a host call becomes an ordinary failed answer, and the queue goes on.
        Fail(std::string("command failed: ") + e.what());
    }
}

}  // namespace rg
