#pragma once
// Shared pieces of the data tests: the shipped files as JSON, a way to break one of them, and a
// scratch folder for `--data DIR` loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "config/EmbeddedData.h"
#include "engine/base/TempFolder.h"

namespace configtest {

// The shipped files' texts, by name without ".json".
inline std::map<std::string, std::string> ShippedTexts() {
    std::map<std::string, std::string> files;
    for (const rg::EmbeddedDataFile& f : rg::EmbeddedDataFiles())
        files.emplace(std::string(f.name), std::string(f.text));
    return files;
}

// A new empty folder, removed with everything in it when the test ends.
struct ScratchFolder {
    engine::TempFolder folder{"data"};
    std::filesystem::path dir = folder.path();
    ScratchFolder() {
        if (!folder.ok()) ADD_FAILURE() << folder.error();
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / (name + ".json"), std::ios::binary) << text;
    }
};

}  // namespace configtest
