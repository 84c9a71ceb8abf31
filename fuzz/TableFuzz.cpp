// Fuzzes one configuration table: the shipped tables with one file's JSON replaced by the
// input. Building the tables either succeeds or throws a DataError naming the file and key;
// nothing else may escape and nothing may crash. Tables that build go on through the whole
// start-up load. ROWGUARD_FUZZ_FILE names the table file
// (without ".json"). Text that is not JSON at all is the loader's to report, not the tables'.

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "config/DataError.h"
#include "config/DataSource.h"
#include "config/EmbeddedData.h"
#include "config/GameData.h"
#include "config/Tables.h"
#include "fuzz/FuzzSupport.h"

#ifndef ROWGUARD_FUZZ_FILE
#error "ROWGUARD_FUZZ_FILE names the table file this target replaces"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rg::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    nlohmann::json fuzzed = nlohmann::json::parse(input, nullptr, false);
    if (fuzzed.is_discarded()) return 0;
    try {
        const rg::cfg::Tables tables([&](const std::string& name) -> nlohmann::json {
            if (name == ROWGUARD_FUZZ_FILE) return fuzzed;
            for (const rg::EmbeddedDataFile& f : rg::EmbeddedDataFiles())
                if (f.name == name) return nlohmann::json::parse(f.text);
            return nlohmann::json::array();
        });
        (void)tables;
    } catch (const rg::DataError&) {
        return 0;
    }
    // Tables that build are turned into the game's assets and checked against the other files.
    std::map<std::string, std::string> files;
    for (const rg::EmbeddedDataFile& f : rg::EmbeddedDataFiles())
        files[std::string(f.name)] = std::string(f.text);
    files[ROWGUARD_FUZZ_FILE] = input;
    rg::GameDataLoad load = rg::GameData::Load(rg::DataSource::Texts(std::move(files)));
    rg::fuzz::Check(load || !load.faults.Empty(), "a failed load names its faults");
    return 0;
}
