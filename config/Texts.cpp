#include "config/Texts.h"

#include <memory>

#include "config/DataSource.h"

namespace rg {

namespace {

// The one language and table set of the running game (main thread only).
struct TextState {
    Language language = Language::Chinese;
    std::unique_ptr<TextTables> tables;
};

TextState& State() {
    static TextState state;
    return state;
}

const TextTables& Tables() {
    TextState& s = State();
    if (!s.tables) {
        // Nothing installed yet: the compiled-in tables (their faults are the data tests' to find).
        DataFaults ignored;
        s.tables = std::make_unique<TextTables>(TextTables::Load(DataSource::Embedded(), ignored));
    }
    return *s.tables;
}

}  // namespace

void SetLanguage(Language language) { State().language = language; }

Language CurrentLanguage() { return State().language; }

void InstallTexts(const TextTables& tables) { State().tables = std::make_unique<TextTables>(tables); }

std::string TextFor(std::string_view key) {
    const TextTables& tables = Tables();
    if (const std::string* text = tables.Find(CurrentLanguage(), key)) return *text;
    if (const std::string* text = tables.Find(Language::Chinese, key)) return *text;
    return std::string(key);
}

std::string TrData(std::string_view key, const std::string& chinese) {
    if (CurrentLanguage() == Language::Chinese) return chinese;
    if (const std::string* text = Tables().Find(CurrentLanguage(), key)) return *text;
    return chinese;
}

}  // namespace rg
