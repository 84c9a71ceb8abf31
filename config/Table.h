#pragma once
// One configuration table: its records in file order (`DataList`) and by id (`DataMap`), both
// filled once when the table is built and never changed after. `Tables` builds the three tables
// of the game from their files; a table is read on the main thread or from anywhere once built.
// `Record` must have an int `Id`.

#include <fmt/format.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/JsonReader.h"

namespace rg::cfg {

// Turns (key, text) into the shown text; tables hand it to their translatable fields.
using TextTranslator = std::function<std::string(const std::string& key, const std::string& text)>;

// What every table offers without knowing its record: the resolve map holds tables this way.
class TableBase {
public:
    virtual ~TableBase() = default;
    virtual std::size_t Count() const = 0;
    virtual void TranslateText(const TextTranslator& translator) = 0;
};

template <class Record>
class Table : public TableBase {
public:
    // Reads a JSON list of records with `readRecord(reader)`, keeping file order. Faults go to the
    // reader's fault list (the tables use one that throws at the first); a second record with an
    // id already present is a fault at that record's "id".
    template <class ReadRecord>
    static Table Build(const JsonReader& list, ReadRecord&& readRecord) {
        Table table;
        list.EachObject([&](const JsonReader& element, std::size_t) {
            Record record = readRecord(element);
            auto [it, added] = table.map_.emplace(record.Id, record);
            if (!added) {
                element.Fault("id", fmt::format("id {} is used twice", record.Id));
                return;
            }
            table.list_.push_back(std::move(record));
        });
        return table;
    }

    const std::map<int, Record>& DataMap() const { return map_; }
    const std::vector<Record>& DataList() const { return list_; }

    // The record with `id`; throws std::out_of_range when there is none.
    const Record& Get(int id) const {
        auto it = map_.find(id);
        if (it == map_.end()) throw std::out_of_range(fmt::format("no record with id {}", id));
        return it->second;
    }
    const Record& operator[](int id) const { return Get(id); }
    // The record with `id`, or null.
    const Record* GetOrDefault(int id) const {
        auto it = map_.find(id);
        return it == map_.end() ? nullptr : &it->second;
    }

    std::size_t Count() const override { return list_.size(); }
    // No field of the game's tables is translatable, so this keeps every record as it is.
    void TranslateText(const TextTranslator&) override {}

private:
    std::map<int, Record> map_;
    std::vector<Record> list_;
};

}  // namespace rg::cfg
