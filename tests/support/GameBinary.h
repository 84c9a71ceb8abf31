#pragma once
// Running the game binary from a test: a command's output, and the `state` answers of a console
// script. ROWGUARD_GAME_BINARY names the binary built beside the tests.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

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
    const std::string command = std::string(ROWGUARD_GAME_BINARY) + " --headless --save-dir " + dir + " --script " +
                                dir + "script.txt " + args + " 2>/dev/null";
    return States(Output(command), refusalsFail);
}

}  // namespace gametest
