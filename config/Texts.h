#pragma once
// Looking up the player-facing texts in the current language. The language is set once at
// start-up (the command line, else the player's settings, else Chinese) and may change while the
// game runs; screens call `Tr` when they are built or refreshed, never at static start-up, so
// the next screen built after a change speaks the new language. The tables come from the data
// the app loaded (`InstallTexts`); until then (tests, tools) the compiled-in tables are read on
// first use. Main thread only.
//
//   label->SetText(Tr("pause.title"));                  // "暂停" / "Pause"
//   t->text = Tr("battle.day", day, days);              // "第{0}/{1}天" formatted
//   name = TrData("card.1001.name", card->armyName);    // a data file's own Chinese, or English

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "config/Language.h"
#include "config/TextTables.h"

namespace rg {

// The language texts are looked up in from now on.
void SetLanguage(Language language);
Language CurrentLanguage();

// Makes `tables` the ones every lookup reads (the app does this after loading its data).
void InstallTexts(const TextTables& tables);

// The text of `key` in the current language; the key itself when no table has it.
std::string TextFor(std::string_view key);

// The text of `key` in the current language, formatted with `args` when there are any.
template <class... Args>
std::string Tr(std::string_view key, const Args&... args) {
    static_assert(sizeof...(Args) <= TextTables::MaxArguments,
                  "the text tables' check allows fewer arguments");
    std::string text = TextFor(key);
    if constexpr (sizeof...(Args) == 0) {
        return text;
    } else {
        try {
            return fmt::format(fmt::runtime(text), args...);
        } catch (const fmt::format_error&) {
            return text;  // a table given with --data that formats badly shows unformatted
        }
    }
}

// A text a data file gives in Chinese (`chinese`): that text in Chinese, else the table's `key`.
std::string TrData(std::string_view key, const std::string& chinese);

}  // namespace rg
