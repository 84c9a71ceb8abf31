#pragma once
// Whole-file reads and crash-safe whole-file writes. `Write` puts the bytes in a temporary file
// beside the target, flushes and fsyncs it, renames it over the target and fsyncs the folder,
// so a reader finds either the old content or the new one, never a truncated mix, even when
// the process dies or the disk fills during the write. On failure the temporary file is
// removed, the target is untouched and the reason comes back as text. Stateless; any thread.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Replaces (or creates) `path` with `contents`. The folder must exist. Returns false and
    // fills `error` (when given) if the target was left as it was.
    [[nodiscard]] static bool Write(const std::string& path, std::string_view contents,
                                    std::string* error = nullptr);
    // The whole content of a regular file, or empty with `error` filled when it cannot be read.
    // Anything else at the path (a folder, a FIFO, a device) is refused at once, never waited on.
    static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);
    // What stands at `path` when it is neither a regular file nor absent ("a folder", "a FIFO",
    // "a device", "a socket"), following links; null otherwise. For checking a file the program
    // is told to open before it opens it: opening a FIFO would wait for a writer for good.
    static std::optional<std::string> SpecialFileAt(const std::string& path);
    // Deletes the temporary files that writes of `path` by processes no longer running left
    // behind (a write killed part-way strands one); those of live processes are kept, as they
    // may still be writing. Returns how many were deleted.
    static int RemoveStaleTemporaries(const std::string& path);
    // A free name to keep a damaged `path` under: "<path>.<tag>-<unix time>", with "-2", "-3"...
    // added when that name is taken, so a second file set aside in the same second never
    // replaces the first.
    static std::string AsideName(const std::string& path, std::string_view tag);
};

}  // namespace engine
