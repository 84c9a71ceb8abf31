// Fuzzes the player settings reader with any bytes a damaged or hand-edited settings.json could
// hold, through the file as the game reads it at start-up (a scratch save folder). Reading never
// crashes; a file it cannot use is moved aside (never read again), and settings it takes write
// out as a file that reads back to the same settings.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/AtomicFile.h"
#include "engine/base/JsonText.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PlayerSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rg::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static rg::fuzz::ScratchFolder folder("settings");
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path, ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::string file = folder.path + rg::PlayerSettings::kFileName;
    rg::fuzz::Check(engine::AtomicFile::Write(file, text), "the settings file can be written");

    const rg::PlayerSettings loaded = rg::PlayerSettings::Load(folder.path);
    std::optional<nlohmann::json> json = engine::JsonText::Parse<nlohmann::json>(text);
    std::string why;
    const std::optional<rg::PlayerSettings> parsed =
        json ? rg::PlayerSettings::FromJson(*json, &why) : std::nullopt;
    if (parsed) {
        rg::fuzz::Check(loaded == *parsed, "the file loads as its text parses");
        rg::fuzz::Check(std::filesystem::exists(file), "a usable file stays where it is");
    } else {
        rg::fuzz::Check(loaded == rg::PlayerSettings{}, "an unusable file gives the defaults");
        rg::fuzz::Check(!std::filesystem::exists(std::filesystem::symlink_status(file, ec)),
                        "an unusable file is moved aside");
    }

    // Written once, the settings read back to themselves from then on.
    rg::fuzz::Check(loaded.Save(folder.path), "the settings can be saved");
    const rg::PlayerSettings again = rg::PlayerSettings::Load(folder.path);
    rg::fuzz::Check(again.Save(folder.path) && rg::PlayerSettings::Load(folder.path) == again,
                    "saved settings read back unchanged");
    return 0;
}
