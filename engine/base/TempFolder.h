#pragma once
// A new, empty folder of one's own under the system's temporary folder ($TMPDIR when set, else
// /tmp), named `rowguard-<label>-XXXXXX` with a unique tail, for scratch saves and data. The
// object owns the folder: its end (or `Remove`) deletes the folder and everything in it, unless
// `Release` gave it away first. Moving hands the ownership over; an empty object (default made,
// moved from or failed) owns nothing. Making one never throws: a folder that cannot be made
// leaves `ok()` false and `error()` saying where and why. Not thread-safe; any thread.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class TempFolder {
public:
    TempFolder() = default;
    // Makes the folder; `label` (letters, digits and '-') tells whose it is in a listing.
    explicit TempFolder(std::string_view label);
    ~TempFolder();
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    // Why the folder could not be made; empty when it was.
    const std::string& error() const { return error_; }
    // The folder, empty when there is none.
    const std::filesystem::path& path() const { return path_; }
    // The folder with a closing '/', the form the save paths are given in.
    std::string Slashed() const { return ok() ? path_.string() + "/" : std::string(); }

    // Deletes the folder and its contents now (errors are ignored: it is scratch space).
    void Remove();
    // Gives the folder up: it stays on disk and this object is empty.
    std::filesystem::path Release();

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace engine
