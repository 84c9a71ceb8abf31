// Fuzzes the save file reader with any bytes a damaged or hand-edited save could hold. Reading
// never crashes; a record it returns writes out as text that reads back, and from then on
// writing and reading again changes nothing (a value the reader keeps is one the writer can say).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "progression/SaveJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rg::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    auto record = rg::SaveJson::FromJson(text, &error);
    if (!record) {
        rg::fuzz::Check(!error.empty(), "an unreadable save says why");
        return 0;
    }
    const std::string written = rg::SaveJson::ToJson(*record);
    auto again = rg::SaveJson::FromJson(written, &error);
    rg::fuzz::Check(again != nullptr, "a written save reads back");
    const std::string rewritten = rg::SaveJson::ToJson(*again);
    auto third = rg::SaveJson::FromJson(rewritten, &error);
    rg::fuzz::Check(third != nullptr && rg::SaveJson::ToJson(*third) == rewritten,
                    "writing and reading a save again changes nothing");
    return 0;
}
