/*
 * Reads typed values out of one JSON node and turns an author's mistakes into faults instead of
 * exceptions from the JSON library. The public getters go through a Read function, which calls
 * `Find` for the key and tests the JSON kind before it converts. An empty result stands for a
 * missing key, a wrong kind or a number out of range alike, and the getter replaces it with zero
 * or the fallback. Nested objects and lists get child readers with a longer key path and the same
 * fault list.
 */
#include "config/JsonReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace rg {

namespace {

// Numbers in faults as an author wrote them: 0, 0.5, 10, never 10.000000.
std::string Number(double v) {
    // The limit keeps the cast within long long. 10.0 prints as 10; 0.5 takes the line below, as
    // do infinity and NaN, which fail this test.
    if (v == std::floor(v) && std::abs(v) < 1e15) return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{}", v);
}

}  // namespace

JsonReader::JsonReader(const nlohmann::json& node, std::string file, std::string path, DataFaults& faults)
    : node_(&node), file_(std::move(file)), path_(std::move(path)), faults_(&faults) {}

// At the file's root the path is empty and the key stands alone, as in "waves"; further down a dot
// joins them, as in "waves[2].count".
std::string JsonReader::PathOf(std::string_view key) const {
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

void JsonReader::Fault(std::string problem) const { faults_->Add(file_, path_, std::move(problem)); }

void JsonReader::Fault(std::string_view key, std::string problem) const {
    faults_->Add(file_, PathOf(key), std::move(problem));
}

// A key holding JSON null counts as present, here and in `Find`, so an optional key set to null is
// a wrong kind and not a missing value.
bool JsonReader::Has(std::string_view key) const {
    return node_->is_object() && node_->find(key) != node_->end();
}

const nlohmann::json* JsonReader::Find(std::string_view key, bool required) const {
    if (!node_->is_object()) return nullptr;  // the fault is the parent's: it said "must be an object"
    auto it = node_->find(key);
    if (it == node_->end()) {
        if (required) Fault(key, "is missing");
        return nullptr;
    }
    // Points into the borrowed document, so it is good only as long as that lives.
    return &*it;
}

const nlohmann::json* JsonReader::List(std::string_view key, bool required) const {
    const nlohmann::json* v = Find(key, required);
    if (v && !v->is_array()) {
        Fault(key, "must be a list");
        return nullptr;
    }
    return v;
}

JsonReader JsonReader::Child(const nlohmann::json& node, std::string path) const {
    return JsonReader(node, file_, std::move(path), *faults_);
}

std::optional<int> JsonReader::ReadInt(std::string_view key, bool required) const {
    const nlohmann::json* v = Find(key, required);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) {
        const auto n = v->get<long long>();
        // Compared as long long before narrowing, so 3000000000 is reported and not wrapped.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
        Fault(key, "is too large");
        return std::nullopt;
    }
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // Accepts 5.0 or 1e3 as whole numbers; 2.5 falls through to the fault.
        if (d == std::floor(d) && std::abs(d) <= std::numeric_limits<int>::max()) return static_cast<int>(d);
    }
    Fault(key, "must be a whole number");
    return std::nullopt;
}

std::optional<float> JsonReader::ReadFloat(std::string_view key, bool required) const {
    const nlohmann::json* v = Find(key, required);
    if (!v) return std::nullopt;
    // Takes integers too, so an author may write 1 for 1.0.
    if (v->is_number()) return v->get<float>();
    Fault(key, "must be a number");
    return std::nullopt;
}

std::optional<bool> JsonReader::ReadBool(std::string_view key, bool required) const {
    const nlohmann::json* v = Find(key, required);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    Fault(key, "must be true or false");
    return std::nullopt;
}

std::optional<std::string> JsonReader::ReadString(std::string_view key, bool required) const {
    const nlohmann::json* v = Find(key, required);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    Fault(key, "must be a text");
    return std::nullopt;
}

int JsonReader::Int(std::string_view key) const { return ReadInt(key, true).value_or(0); }
float JsonReader::Float(std::string_view key) const { return ReadFloat(key, true).value_or(0.0f); }
bool JsonReader::Bool(std::string_view key) const { return ReadBool(key, true).value_or(false); }
std::string JsonReader::String(std::string_view key) const { return ReadString(key, true).value_or(""); }

// A wrong kind also gives the fallback, after its fault is added.
int JsonReader::Int(std::string_view key, int fallback) const {
    return ReadInt(key, false).value_or(fallback);
}
float JsonReader::Float(std::string_view key, float fallback) const {
    return ReadFloat(key, false).value_or(fallback);
}
bool JsonReader::Bool(std::string_view key, bool fallback) const {
    return ReadBool(key, false).value_or(fallback);
}
std::string JsonReader::String(std::string_view key, std::string fallback) const {
    auto v = ReadString(key, false);
    return v ? *v : std::move(fallback);
}

engine::Vec2 JsonReader::Vec2(std::string_view key, engine::Vec2 fallback) const {
    const nlohmann::json* v = Find(key, false);
    if (!v) return fallback;
    // The order matters: the size is tested before indexing, since a const JSON array does no
    // bounds check, and the kinds before `get`, which throws on a non-number.
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    Fault(key, "must be a pair of numbers [x, y]");
    return fallback;
}

void JsonReader::Above(std::string_view key, double value, double min) const {
    // Written as a negated comparison so that NaN fails too. The limit itself is refused: 0 is a
    // fault for a minimum of 0.
    if (!(value > min)) Fault(key, "must be above " + Number(min) + ", not " + Number(value));
}

// A missing required number was read as 0, so a minimum of 1 then adds a second fault for the same
// key.
void JsonReader::AtLeast(std::string_view key, double value, double min) const {
    if (!(value >= min)) Fault(key, "must be at least " + Number(min) + ", not " + Number(value));
}

void JsonReader::Between(std::string_view key, double value, double min, double max) const {
    if (!(value >= min && value <= max))
        Fault(key, "must be between " + Number(min) + " and " + Number(max) + ", not " + Number(value));
}

void JsonReader::NotEmpty(std::string_view key, const std::string& value) const {
    if (value.empty()) Fault(key, "must not be empty");
}

std::optional<JsonReader> JsonReader::Object(std::string_view key, bool required) const {
    const nlohmann::json* v = Find(key, required);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
        Fault(key, "must be an object");
        return std::nullopt;
    }
    return Child(*v, PathOf(key));
}

void JsonReader::OnlyKeys(std::initializer_list<std::string_view> known) const {
    OnlyKeys(std::vector<std::string_view>(known));
}

void JsonReader::OnlyKeys(const std::vector<std::string_view>& known) const {
    // The key() call below throws on an iterator of anything but an object.
    if (!node_->is_object()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '_') continue;
        bool found = false;
        for (std::string_view k : known)
            if (k == key) found = true;
        if (!found) Fault(key, "is not a known key");
    }
}

}  // namespace rg
