#pragma once
// Reads one node of an authored JSON file with the checks every data asset needs: required and
// optional keys, exact JSON kinds (a whole number for an int, true/false for a bool), ranges,
// lists of objects and unknown keys. Each fault goes to the reader's `DataFaults` with the
// file and the key path of the value ("waves[2].count"), and the read goes on with a neutral
// value, so one pass names every fault. The data loaders make one reader per file at start-up;
// a reader only borrows its node and its fault list, which must outlive it.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/DataError.h"
#include "engine/base/Math.h"

namespace rg {

class JsonReader {
public:
    JsonReader(const nlohmann::json& node, std::string file, std::string path, DataFaults& faults);

    const nlohmann::json& Node() const { return *node_; }
    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    DataFaults& Faults() const { return *faults_; }
    // The key path of `key` below this node.
    std::string PathOf(std::string_view key) const;

    // Reports a fault at this node, or at one of its keys.
    void Fault(std::string problem) const;
    void Fault(std::string_view key, std::string problem) const;

    bool Has(std::string_view key) const;

    // Required values: a missing key or a wrong JSON kind is a fault and reads as zero / empty.
    int Int(std::string_view key) const;
    float Float(std::string_view key) const;
    bool Bool(std::string_view key) const;
    std::string String(std::string_view key) const;

    // Optional values: `fallback` when the key is missing; a wrong kind is still a fault.
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string fallback) const;
    // A point or size written as [x, y].
    engine::Vec2 Vec2(std::string_view key, engine::Vec2 fallback) const;

    // Range checks on a value already read; a fault at `key` when it is outside.
    void AtLeast(std::string_view key, double value, double min) const;
    void Between(std::string_view key, double value, double min, double max) const;
    void Above(std::string_view key, double value, double min) const;
    // A fault at `key` when the text is empty.
    void NotEmpty(std::string_view key, const std::string& value) const;

    // The object under `key`, or none (a fault when it is required, or present but not an object).
    std::optional<JsonReader> Object(std::string_view key, bool required = true) const;

    // Calls `each(reader, index)` for every element of the list under `key` that is an object;
    // other elements are faults. A missing key is a fault when `required`, else an empty list.
    template <class F>
    void Objects(std::string_view key, F&& each, bool required = true) const {
        const nlohmann::json* list = List(key, required);
        if (list) Child(*list, PathOf(key)).EachObject(each);
    }

    // The same for this node itself, which must be a list (the configuration tables' files).
    template <class F>
    void EachObject(F&& each) const {
        if (!node_->is_array()) {
            Fault("must be a list");
            return;
        }
        for (std::size_t i = 0; i < node_->size(); ++i) {
            const nlohmann::json& element = (*node_)[i];
            std::string path = path_ + "[" + std::to_string(i) + "]";
            if (!element.is_object()) {
                faults_->Add(file_, path, "must be an object");
                continue;
            }
            each(JsonReader(element, file_, std::move(path), *faults_), i);
        }
    }

    // Every key of this object that is not in `known` is a fault, so a misspelt optional key is
    // not silently read as its default. Keys starting with '_' are comments and always allowed.
    void OnlyKeys(std::initializer_list<std::string_view> known) const;
    void OnlyKeys(const std::vector<std::string_view>& known) const;

private:
    // The value under `key`; none (and a fault when `required`) if this node is not an object
    // or the key is missing.
    const nlohmann::json* Find(std::string_view key, bool required) const;
    const nlohmann::json* List(std::string_view key, bool required) const;
    JsonReader Child(const nlohmann::json& node, std::string path) const;
    std::optional<int> ReadInt(std::string_view key, bool required) const;
    std::optional<float> ReadFloat(std::string_view key, bool required) const;
    std::optional<bool> ReadBool(std::string_view key, bool required) const;
    std::optional<std::string> ReadString(std::string_view key, bool required) const;

    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
    DataFaults* faults_;
};

}  // namespace rg
