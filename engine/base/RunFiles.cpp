/*
 * Gives each run its own file name in a folder and limits how many older runs stay there. `Start`
 * makes the folder, lists what `Runs` finds, deletes the oldest and only then claims a name, so
 * the new run is not among those counted. `Split` supplies the order that decides which runs are
 * oldest. The files themselves are the only record, so separate processes settle on different
 * names through exclusive creation.
 */
#include "engine/base/RunFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "run-";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "run-20270104-153012-2" -> ("run-20270104-153012", 2); a name without a count has 1.
std::pair<std::string, int> Split(const std::string& name) {
    // The prefix's 4 characters and the stamp's 15 make 19, so a count's dash is at index 19 and
    // its digits start at 20. Comparing counts as numbers puts "-2" before "-10", which text order
    // would reverse.
    const std::size_t stampEnd = std::strlen(kPrefix) + 15;  // YYYYMMDD-HHMMSS
    if (name.size() > stampEnd + 1 && name[stampEnd] == '-')
        return {name.substr(0, stampEnd), std::atoi(name.c_str() + stampEnd + 1)};
    return {name, 1};
}

}  // namespace

std::vector<std::string> RunFiles::Runs(const std::string& folder) {
    // A set, so a run with both a log and a replay is listed once.
    std::set<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder sets `ec`, which skips the loop and gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.rfind(kPrefix, 0) != 0) continue;
        for (const char* suffix : {kLogSuffix, kReplaySuffix})
            if (EndsWith(file, suffix)) names.insert(file.substr(0, file.size() - std::strlen(suffix)));
    }
    std::vector<std::string> runs(names.begin(), names.end());
    // By start time, then by the count of runs started in the same second.
    std::sort(runs.begin(), runs.end(),
              [](const std::string& a, const std::string& b) { return Split(a) < Split(b); });
    return runs;
}

std::optional<RunFiles> RunFiles::Start(const std::string& folderIn, std::time_t startedAt, int keep,
                                        std::string* error) {
    auto fail = [&](std::string why) -> std::optional<RunFiles> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string folder = folderIn;
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder '" + folder + "': " + ec.message());

    const std::vector<std::string> runs = Runs(folder);
    const std::size_t kept = static_cast<std::size_t>(std::max(keep - 1, 0));
    // Adding `kept` to `i` avoids an unsigned subtraction that would wrap when there are fewer
    // runs than that. With 7 runs and `keep` 5, `kept` is 4 and runs 0 to 2 are removed.
    for (std::size_t i = 0; i + kept < runs.size(); ++i)
        for (const char* suffix : {kLogSuffix, kReplaySuffix}) fs::remove(folder + runs[i] + suffix, ec);

    std::tm local{};
    localtime_r(&startedAt, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 1; n < 1000; ++n) {
        const std::string name = std::string(kPrefix) + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        // A replay can remain without its log; taking its name would pair the new log with another
        // run's recording.
        if (fs::exists(folder + name + kReplaySuffix, ec)) continue;
        const int fd =
            ::open((folder + name + kLogSuffix).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            // The empty file now on disk is what holds the name, so the descriptor is not needed.
            return RunFiles(folder, name);
        }
        // Only a taken name is worth another try; other errors end the search at once.
        if (errno != EEXIST)
            return fail("cannot make a log file in '" + folder + "': " + std::strerror(errno));
    }
    return fail("no free run name in '" + folder + "'");
}

}  // namespace engine
