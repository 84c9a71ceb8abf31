#pragma once
// The automation console: drives the real game one command a line and answers each with one
// JSON line ({"ok":true,...} or {"ok":false,"error":"..."}). Commands come from a script file
// (--script) or standard input (--console); a failed command never stops the script.
//
// The console does not step the world itself. The app's frame loop asks it each frame whether
// the world may step (`WantsFrames`), and tells it after each frame (`AfterFrame`), so that
// `step` and `until` run through the same loop that draws the window. Commands that take no
// frames finish at once. Everything runs on the main thread; a reader thread only queues lines.
//
// The reader of standard input belongs to the console: it waits on the input and on a wake-up
// pipe of its own, so the destructor wakes it, joins it, and only then lets the console go.
// After `quit` nothing more is queued; lines that still arrive are read and dropped. A line
// longer than `kMaxLineBytes` is never kept: it is answered with an error and the console goes
// on with the next line.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace rg {

// What the console needs from the running game; the app implements it.
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;
    // The current game state's name ("None", "Battle", "Menu", ...).
    virtual std::string GameStateName() = 0;
    // Raises a piece command ("left", "right", "rotate", "drop"); false when unknown.
    virtual bool PressCommand(const std::string& command, std::string& error) = 0;
    // Adds `amount` battle experience to the battle in play (as cleared blocks would).
    virtual bool AddBattleExp(int amount, std::string& error) = 0;
    // Clicks the visible, interactable UI element named `name`.
    virtual bool Tap(const std::string& name, std::string& error) = 0;
    // The state dump.
    virtual nlohmann::json State() = 0;
    // The save text the save manager would write now, or an error.
    virtual bool SaveText(std::string& out, std::string& error) = 0;
    // A PNG of the current frame.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // Saves as on window close and asks the app to end with code 0.
    virtual void Quit() = 0;
};

// Cuts a stream of bytes into the console's lines as they arrive, looking at each byte once. A
// line past `limit` bytes is dropped as it comes and handed on as one line marked too long.
// Owned by whoever reads the stream; one thread.
class ConsoleLineCutter {
public:
    using Emit = std::function<void(std::string line, bool tooLong)>;
    ConsoleLineCutter(std::size_t limit, Emit emit) : limit_(limit), emit_(std::move(emit)) {}

    void Feed(std::string_view bytes);
    // The end of the stream: hands on a last line that had no newline.
    void Finish();

private:
    std::size_t limit_;
    Emit emit_;
    std::string line_;      // the line so far
    bool tooLong_ = false;  // the line so far is past the limit (and no longer kept)
};

class Console {
public:
    // `out` receives every answer line (without the newline).
    Console(ConsoleHost& host, std::function<void(const std::string&)> out);
    ~Console();

    // Queues every line of a file; false (and an error line) when it cannot be read.
    bool LoadScript(const std::string& path);
    // Starts a thread that queues the lines of standard input; stopped and joined by the
    // destructor.
    void ReadStandardInput();
    // Queues one line (tests and the reader thread).
    void Enqueue(std::string line);

    // Runs queued commands until one needs frames or the queue is empty; returns whether the
    // world should step a frame for the console now.
    bool WantsFrames();
    // Called by the loop after each stepped frame while a command waits for frames.
    void AfterFrame();
    // True when nothing is queued, nothing runs and no more input can come.
    bool Finished() const;
    bool busy() const { return pending_.has_value(); }

    static constexpr int kDefaultUntilFrames = 3600;
    // The longest line the console reads (1 MiB, without its newline).
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

private:
    struct Pending {
        enum class Kind { Step, Until } kind;
        long long framesLeft = 0;
        long long framesRun = 0;
        std::string state;
    };
    struct Line {
        std::string text;
        bool tooLong = false;  // past kMaxLineBytes: answered with an error, its text not kept
    };
    void Execute(const std::string& line);
    void EnqueueLine(std::string text, bool tooLong);
    void Ok(nlohmann::json extra = nlohmann::json::object());
    void Fail(const std::string& error);
    bool PopLine(Line& line);
    // The reader thread's loop: queues each line of `fd` until its end or until woken.
    void ReadLines(int fd);
    void StopReader();

    ConsoleHost& host_;
    std::function<void(const std::string&)> out_;
    mutable std::mutex mutex_;
    std::deque<Line> lines_;
    std::optional<Pending> pending_;
    std::thread reader_;
    bool readerRunning_ = false;
    bool quit_ = false;          // after `quit`: nothing more is queued or run
    int wakeFds_[2] = {-1, -1};  // the destructor writes to [1] to end the reader's wait
};

}  // namespace rg
