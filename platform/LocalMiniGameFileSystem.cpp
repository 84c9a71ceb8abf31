/*
 * Serves file and cloud calls from one folder on disk. Each file call passes its paths through
 * `CheckPath` first and collects the first failure as text in `problem`; an empty text at the end
 * means success. The cloud calls need `CloudInit` beforehand and keep their single record inside
 * the same folder, at a path built here and not taken from the caller. Results go back through the
 * handlers in the options, which may be empty.
 */
#include "platform/LocalMiniGameFileSystem.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace rg {
namespace {

// Logs the failure even when the caller gave no handler for it, so it leaves a trace either way.
void Report(const MiniGameFileSystem::Text& handler, const std::string& message) {
    engine::Log::Warn("mini-game host: {}", message);
    if (handler) handler(message);
}

// Writes a whole file, making its folder first.
std::string WriteWhole(const std::string& path, const std::string& data) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return fmt::format("cannot make the folder of {}: {}", path, ec.message());
    std::string error;
    if (!engine::AtomicFile::Write(path, data, &error)) return error;
    return {};
}

}  // namespace

std::string LocalMiniGameFileSystem::UserDataPath() const {
    return engine::Paths::PersistentDataPath() + "wx";
}

std::string LocalMiniGameFileSystem::CloudStorePath() const {
    return UserDataPath() + "/cloud/userdata.json";
}

std::string LocalMiniGameFileSystem::CheckPath(const std::string& path) const {
    // Compared after normalising both, so "wx/../x" cannot step out of the folder.
    const std::string root = std::filesystem::path(UserDataPath() + "/").lexically_normal().string();
    // With the root "/d/wx/", the path "/d/wx/a/../b" becomes "/d/wx/b" and passes, while
    // "/d/wxy/b" fails because the root is compared with its closing slash. The root itself and
    // paths ending in a slash are refused too, as they name a folder.
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (normal.rfind(root, 0) != 0 || normal.size() == root.size() || normal.back() == '/')
        return fmt::format("permission denied, {} is outside {}", path, root);
    return {};
}

void LocalMiniGameFileSystem::WriteFile(WriteFileOptions options) {
    std::string problem = CheckPath(options.filePath);
    if (problem.empty() && options.encoding != "utf8")
        problem = fmt::format("unsupported encoding '{}'", options.encoding);
    // Runs only when the path and the encoding passed, so a refused call neither creates a folder
    // nor touches a file.
    if (problem.empty()) problem = WriteWhole(options.filePath, options.data);
    if (!problem.empty()) return Report(options.fail, "writeFile: " + problem);
    if (options.success) options.success();
}

void LocalMiniGameFileSystem::ReadFile(ReadFileOptions options) {
    std::string problem = CheckPath(options.filePath);
    if (problem.empty() && options.encoding != "utf8")
        problem = fmt::format("unsupported encoding '{}'", options.encoding);
    std::optional<std::string> text;
    if (problem.empty()) {
        // symlink_status looks at the entry itself, so a link whose target is gone is not reported
        // as a missing file.
        std::error_code ec;
        // Told apart from every other failure: only a file that is not there means "nothing yet".
        if (!std::filesystem::exists(std::filesystem::symlink_status(options.filePath, ec)))
            problem = fmt::format("{}, open {}", kNoSuchFile, options.filePath);
        else
            text = engine::AtomicFile::Read(options.filePath, &problem);
    }
    // A missing file is the usual answer for a new player; no warning for it.
    if (!text) {
        std::string message = "readFile:fail " + problem;
        if (options.fail) options.fail(message);
        return;
    }
    if (options.success) options.success(*text);
}

void LocalMiniGameFileSystem::RenameFile(RenameFileOptions options) {
    std::string problem = CheckPath(options.oldPath);
    if (problem.empty()) problem = CheckPath(options.newPath);
    std::error_code ec;
    // On POSIX systems rename replaces an existing file without a word, so an occupied new path
    // has to be caught beforehand. A dangling link counts as occupied.
    if (problem.empty() && std::filesystem::exists(std::filesystem::symlink_status(options.newPath, ec)))
        problem = fmt::format("{} exists already", options.newPath);
    if (problem.empty()) {
        // This call clears `ec` on success, so what the lookup above left in it does not count as
        // a failed move.
        std::filesystem::rename(options.oldPath, options.newPath, ec);
        if (ec)
            problem = fmt::format("cannot move {} to {}: {}", options.oldPath, options.newPath, ec.message());
    }
    if (!problem.empty()) return Report(options.fail, "rename:fail " + problem);
    if (options.success) options.success();
}

void LocalMiniGameFileSystem::CloudInit(const std::string& env, bool /*traceUser*/) {
    cloudReady = true;
    cloudEnv = env;
}

void LocalMiniGameFileSystem::CallFunction(CallFunctionOptions options) {
    std::string result;
    std::string problem;
    if (!cloudReady) {
        problem = "cloud.callFunction: the cloud is not initialised";
    } else if (options.name == "setuserdata") {
        problem = WriteWhole(CloudStorePath(), options.data);
        if (problem.empty()) result = "ok";
    } else if (options.name == "getuserdata") {
        std::optional<std::string> stored = engine::AtomicFile::Read(CloudStorePath(), &problem);
        if (stored)
            result = *stored;
        else
            problem = "nothing stored for this user";
    } else {
        problem = fmt::format("cloud.callFunction: no function named '{}' in '{}'", options.name, cloudEnv);
    }
    if (problem.empty()) {
        if (options.success) options.success(result);
    } else {
        Report(options.fail, problem);
    }
    // Runs last and after either outcome; on a failure `result` is still empty.
    if (options.complete) options.complete(result);
}

}  // namespace rg
