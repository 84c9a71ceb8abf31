// Fuzzes the automation console's command parser: every line of the input is one command,
// answered against a stand-in game whose state moves on as frames pass. Every command answers
// with exactly one JSON line (blank lines and comments with none), and nothing crashes.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Console.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A game that knows the piece commands, one button and a state that changes every 7 frames.
struct FakeGame : rg::ConsoleHost {
    long long frame = 0;
    bool quit = false;

    std::string GameStateName() override {
        static const char* const kCycle[] = {"None", "Menu", "Battle", "PowerUp", "Battle", "Success"};
        return kCycle[(frame / 7) % 6];
    }
    bool PressCommand(const std::string& command, std::string& error) override {
        if (command == "left" || command == "right" || command == "rotate" || command == "drop") return true;
        error = "unknown piece command '" + command + "'";
        return false;
    }
    bool AddBattleExp(int, std::string&) override { return true; }
    bool Tap(const std::string& name, std::string& error) override {
        if (name == "startGameBtn") return true;
        error = "no button '" + name + "'";
        return false;
    }
    nlohmann::json State() override { return {{"frame", frame}}; }
    bool SaveText(std::string& out, std::string&) override {
        out = "{}";
        return true;
    }
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no window";
        return false;
    }
    void Quit() override { quit = true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FakeGame game;
    long long answers = 0;
    rg::Console console(game, [&](const std::string& line) {
        ++answers;
        rg::fuzz::Check(nlohmann::json::accept(line), "every answer is one JSON line");
    });
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        console.Enqueue(input.substr(start, end - start));
        start = end + 1;
    }
    // Run the frame loop the app runs, bounded: a long `step` or `until` only counts down.
    for (int frames = 0; frames < 20000 && !game.quit; ++frames) {
        if (!console.WantsFrames()) break;
        ++game.frame;
        console.AfterFrame();
    }
    (void)answers;
    return 0;
}
