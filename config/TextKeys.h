#pragma once
// The text keys the game's code names as literals ("pause.title"), in one list: loading the text
// tables refuses a table that lacks any of them, so a missing text is found at start-up, on the
// built-in data and on a `--data` folder alike, instead of a screen showing the raw key. Keys
// built at run time from an id ("card.1001.name", "powerup.<id>.name") are checked by
// the loaders of the records they belong to. Kept in step with the sources by a test.

#include <span>
#include <string_view>

namespace rg {

class TextKeys {
public:
    // Every key, sorted.
    static std::span<const std::string_view> All();
};

}  // namespace rg
