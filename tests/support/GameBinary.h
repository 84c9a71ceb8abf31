#pragma once
// Running the game binary from a test: a command's output, the `state` answers of a console
// script, and a game kept running on a pipe (`ConsoleGame`) for a test that acts on the process
// itself at a known point of its play. ROWGUARD_GAME_BINARY names the binary built beside the
// tests.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/TempFolder.h"

extern char** environ;

namespace gametest {

// Runs `command` to its end: what it printed on standard output, and its exit code.
inline std::string Output(const std::string& command, int* exitCode = nullptr) {
    std::FILE* p = popen(command.c_str(), "r");
    std::string output;
    for (int c; p && (c = std::fgetc(p)) != EOF;) output.push_back(static_cast<char>(c));
    const int status = p ? pclose(p) : -1;
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// Every `state` the console answered in `output`; a refused command fails the test when
// `refusalsFail`.
inline std::vector<nlohmann::json> States(const std::string& output, bool refusalsFail = true) {
    std::vector<nlohmann::json> states;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("state")) states.push_back(j["state"]);
        if (refusalsFail && j.value("ok", true) == false) ADD_FAILURE() << line;
    }
    return states;
}

// The game binary run headless on the save folder `dir` (ending in a slash) with `script`
// (written there as script.txt) and `args`: every state it answered.
inline std::vector<nlohmann::json> RunScript(const std::string& dir, const std::string& script,
                                             const std::string& args = "", bool refusalsFail = true) {
    std::ofstream(dir + "script.txt") << script;
    const std::string command = std::string(ROWGUARD_GAME_BINARY) + " --headless --save-dir " + dir +
                                " --script " + dir + "script.txt " + args + " 2>/dev/null";
    return States(Output(command), refusalsFail);
}

// A save folder of its own for runs of the game binary, removed with its contents at the end.
struct SaveFolder {
    engine::TempFolder folder{"game"};
    std::string dir = folder.Slashed();  // ends with a slash; empty when it could not be made
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir + name) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every file under the folder by its relative name, with its content.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), dir).string()] =
                    Read(std::filesystem::relative(entry.path(), dir).string());
        return files;
    }
};

// The game binary running headless with `--console` on the save folder `dir`, its commands
// and answers on pipes: a test sends one command at a time, reads its answer, and then can
// signal the process, close its pipes and wait for its end. Standard error goes to
// `dir`/stderr.txt. The destructor kills and reaps a game still running.
class ConsoleGame {
public:
    explicit ConsoleGame(const std::string& dir, const std::vector<std::string>& args = {}) {
        // A game that ended turns the next command's write into an error here, not a kill.
        signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        std::vector<std::string> words = {ROWGUARD_GAME_BINARY, "--headless", "--console", "--save-dir", dir};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const std::string errors = dir + "stderr.txt";
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The game starts on the default handling of every signal, whatever this process ignores.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        commands_ = in[1];
        answers_ = out[0];
    }
    ~ConsoleGame() {
        CloseCommands();
        CloseAnswers();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ConsoleGame(const ConsoleGame&) = delete;
    ConsoleGame& operator=(const ConsoleGame&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Sends one command line; false when the game no longer reads them.
    bool Send(const std::string& command) {
        const std::string line = command + "\n";
        return commands_ >= 0 &&
               write(commands_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }
    // The next answer line, or null once the output ends or `timeoutSeconds` pass.
    nlohmann::json Answer(int timeoutSeconds = 300) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        for (;;) {
            if (const std::size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                const std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return nlohmann::json::parse(line, nullptr, false);
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (answers_ < 0 || left.count() <= 0) return nullptr;
            pollfd wait = {answers_, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(answers_, chunk, sizeof chunk);
            if (got <= 0) return nullptr;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    // Sends `command` and returns its answer; a refusal or no answer fails the test.
    nlohmann::json Ask(const std::string& command) {
        if (!Send(command)) ADD_FAILURE() << "the game took no more commands: " << command;
        nlohmann::json answer = Answer();
        if (!answer.is_object() || !answer.value("ok", false))
            ADD_FAILURE() << command << ": " << answer.dump();
        return answer;
    }
    // The state the game answers now.
    nlohmann::json State() {
        nlohmann::json answer = Ask("state");
        return answer.is_object() && answer.contains("state") ? answer["state"] : nlohmann::json();
    }

    void Signal(int signal) const {
        if (pid_ > 0) kill(pid_, signal);
    }
    // The end of the game's standard input.
    void CloseCommands() {
        if (commands_ >= 0) close(commands_);
        commands_ = -1;
    }
    // Nobody reads the game's answers from now on: its writes meet a closed pipe.
    void CloseAnswers() {
        if (answers_ >= 0) close(answers_);
        answers_ = -1;
    }
    // Waits for the game to end: its exit code, minus the signal that killed it, or INT_MIN when
    // it still runs after `timeoutSeconds`.
    int Wait(int timeoutSeconds = 120) {
        if (pid_ <= 0) return INT_MIN;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        for (;;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > deadline) return INT_MIN;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    pid_t pid_ = -1;
    int commands_ = -1;
    int answers_ = -1;
    std::string buffer_;
};

}  // namespace gametest
