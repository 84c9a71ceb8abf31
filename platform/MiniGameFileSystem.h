#pragma once
// What the save manager needs from the mini-game host: its file system under the user-data
// folder and its cloud functions. Every call is asynchronous in shape: the handlers given run
// on the main thread once the host is done, which may be before the call returns or on a later
// frame; empty handlers are simply not called. The host outlives everyone who calls it.
// `LocalMiniGameFileSystem` is the desktop implementation; the mini-game host provides another.

#include <functional>
#include <string>

namespace rg {

class MiniGameFileSystem {
public:
    using Done = std::function<void()>;
    using Text = std::function<void(const std::string&)>;

    struct WriteFileOptions {
        std::string filePath{};
        std::string data{};      // the bytes to write
        std::string encoding{};  // "utf8"
        Done success{};
        Text fail{};  // the error message
    };
    struct ReadFileOptions {
        std::string filePath{};
        std::string encoding{};  // "utf8"
        Text success{};          // the file's text
        Text fail{};             // the error message
    };
    struct RenameFileOptions {
        std::string oldPath{};
        std::string newPath{};
        Done success{};
        Text fail{};  // the error message
    };
    struct CallFunctionOptions {
        std::string name{};  // the cloud function
        std::string data{};  // its request, as JSON text
        Text success{};      // the result text
        Text fail{};         // the error message
        Text complete{};     // after success or fail, with the result text (empty on failure)
    };

    static constexpr const char* kNoSuchFile = "no such file or directory";

    virtual ~MiniGameFileSystem() = default;

    // The user-data folder, without a trailing separator ("<folder>/data.txt" is a file in it).
    virtual std::string UserDataPath() const = 0;
    // Replaces a whole file.
    virtual void WriteFile(WriteFileOptions options) = 0;
    // A read of a file that does not exist fails with a message holding `kNoSuchFile`, as the
    // real host's does; every other failure (no right to read, not a file, an I/O error) says
    // something else, and means the file is there but cannot be had.
    virtual void ReadFile(ReadFileOptions options) = 0;
    // Moves a file to another name inside the user-data folder, replacing nothing that exists.
    virtual void RenameFile(RenameFileOptions options) = 0;
    // Prepares the cloud for `CallFunction`; `env` names the cloud environment.
    virtual void CloudInit(const std::string& env, bool traceUser) = 0;
    virtual void CallFunction(CallFunctionOptions options) = 0;
};

}  // namespace rg
