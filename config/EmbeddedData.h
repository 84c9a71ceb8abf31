#pragma once
// The data/*.json files compiled into the program. The build writes the definition (every
// file's bytes) from the data folder, so the list always matches the files the build saw.

#include <span>
#include <string_view>

namespace rg {

struct EmbeddedDataFile {
    std::string_view name;  // without ".json"
    std::string_view text;
};

// Every file, sorted by name.
std::span<const EmbeddedDataFile> EmbeddedDataFiles();

}  // namespace rg
