/*
 * Serves a file's text and its fault label from one of two stores, an in-memory map or a folder;
 * an empty folder path selects the map.
 */
#include "config/DataSource.h"

#include "config/EmbeddedData.h"
#include "engine/base/AtomicFile.h"

namespace rg {

DataSource DataSource::Embedded() {
    DataSource s;
    for (const EmbeddedDataFile& f : EmbeddedDataFiles())
        s.texts_.emplace(std::string(f.name), std::string(f.text));
    return s;
}

DataSource DataSource::Directory(std::filesystem::path dir) {
    DataSource s;
    // An empty `dir` would leave this source searching its empty map, so no file would be found.
    s.dir_ = std::move(dir);
    return s;
}

DataSource DataSource::Texts(std::map<std::string, std::string> files, std::string labelPrefix) {
    DataSource s;
    s.texts_ = std::move(files);
    s.labelPrefix_ = std::move(labelPrefix);
    return s;
}

std::optional<std::string> DataSource::Text(const std::string& name) const {
    if (dir_.empty()) {
        auto it = texts_.find(name);
        if (it == texts_.end()) return std::nullopt;
        return it->second;
    }
    // Read like the save: anything but a regular file is refused without waiting on it.
    return engine::AtomicFile::Read((dir_ / (name + ".json")).string());
}

std::string DataSource::Label(const std::string& name) const {
    if (dir_.empty()) return labelPrefix_ + name + ".json";
    // Joined just as in `Text`, so a fault names the path that was tried.
    return (dir_ / (name + ".json")).string();
}

}  // namespace rg
