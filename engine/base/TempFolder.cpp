/*
 * Makes a uniquely named scratch folder and deletes it when its owner ends. A non-empty `path_` is
 * the mark of ownership, set only once the folder exists. Removing, releasing or moving from an
 * object clears it, so one folder is not deleted by two objects.
 */
#include "engine/base/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

TempFolder::TempFolder(std::string_view label) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error_ = "no temporary folder to work in ($TMPDIR or /tmp): " + ec.message();
        return;
    }
    std::string pattern = (base / ("rowguard-" + std::string(label) + "-XXXXXX")).string();
    // `mkdtemp` replaces the X's in place, so afterwards `pattern` holds the folder's real name.
    if (!mkdtemp(pattern.data())) {
        error_ = "no folder could be made as " + pattern + ": " + std::strerror(errno);
        return;
    }
    path_ = pattern;
}

TempFolder::~TempFolder() { Remove(); }

TempFolder::TempFolder(TempFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), error_(std::move(other.error_)) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        // The folder held so far goes first, since overwriting its path would leave it on disk.
        Remove();
        path_ = std::exchange(other.path_, {});
        error_ = std::move(other.error_);
    }
    return *this;
}

void TempFolder::Remove() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

std::filesystem::path TempFolder::Release() { return std::exchange(path_, {}); }

}  // namespace engine
