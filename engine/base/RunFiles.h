#pragma once
// RunFiles: what each run of the game leaves in the state folder for a bug report, its log and
// its session recording, under one name per run ("run-20270104-153012.log" and
// "run-20270104-153012.replay", "-2", "-3"... when two runs start in the same second). Starting a
// run removes the oldest runs' files so that, with the new one, `keep` runs are kept. The app
// starts one at launch, on the main thread; every failure is reported, never fatal, since a game
// that cannot keep its log must still play.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class RunFiles {
public:
    static constexpr int kDefaultKeep = 5;
    static constexpr const char* kLogSuffix = ".log";
    static constexpr const char* kReplaySuffix = ".replay";

    // Makes `folder` when missing, drops the runs beyond the newest `keep - 1`, and claims a new
    // name by creating its log file (empty) there. Nothing, with the reason in `error`, when the
    // folder or the file cannot be made.
    static std::optional<RunFiles> Start(const std::string& folder, std::time_t startedAt, int keep,
                                         std::string* error);
    // The run names found in `folder`, oldest first.
    static std::vector<std::string> Runs(const std::string& folder);

    const std::string& name() const { return name_; }
    std::string LogPath() const { return folder_ + name_ + kLogSuffix; }
    std::string ReplayPath() const { return folder_ + name_ + kReplaySuffix; }

private:
    RunFiles(std::string folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {}
    std::string folder_;  // ends with '/'
    std::string name_;
};

}  // namespace engine
