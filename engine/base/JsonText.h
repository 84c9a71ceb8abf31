#pragma once
// Turns JSON text into a JSON value, for every reader of files that a player, a modder or the
// world can damage. It never throws and never recurses on the input: nesting is bounded by
// `kMaxDepth`, so that no later walk over the value (copying, dumping it into a warning,
// reading it) can run out of stack; and every fault comes back as a `JsonProblem` that names
// where it was found, both as a key path ("waves[2].count") and as a line and column. Works for
// any `nlohmann::basic_json` kind (plain, ordered, float-numbered). Stateless; any thread.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonProblem {
    enum class Kind {
        Syntax,    // not JSON at all, or cut short
        TooDeep,   // arrays and objects nested deeper than `JsonText::kMaxDepth`
        TooLarge,  // a number beyond what the value type holds (1e309)
    };
    Kind kind = Kind::Syntax;
    std::string keyPath;   // where in the value: "waves[2].count"; empty at the top
    std::string position;  // where in the text: "line 3, column 5"
    std::string message;   // what is wrong, without the position
};

class JsonText {
public:
    // Deeper than any file of ours needs by far, and shallow enough for any walk to be safe.
    static constexpr std::size_t kMaxDepth = 64;

    // The value in `text`, or none with `problem` (when given) filled in.
    template <class Json>
    static std::optional<Json> Parse(std::string_view text, JsonProblem* problem = nullptr);

    // "line L, column C" of byte `offset` of `text`, both counted from 1.
    static std::string PositionOf(std::string_view text, std::size_t offset);
    // The key path of a stack of open containers: each entry is an object's current key or
    // an array's index ("[2]").
    static std::string KeyPath(const std::vector<std::string>& steps);

private:
    // Builds the value from the parser's events, keeping the path to the value being read.
    template <class Json>
    class Builder {
    public:
        using Int = typename Json::number_integer_t;
        using Unsigned = typename Json::number_unsigned_t;
        using Float = typename Json::number_float_t;
        using String = typename Json::string_t;
        using Binary = typename Json::binary_t;

        explicit Builder(std::string_view text) : text_(text) {}

        bool null() { return Put(nullptr); }
        bool boolean(bool v) { return Put(v); }
        bool number_integer(Int v) { return Put(v); }
        bool number_unsigned(Unsigned v) { return Put(v); }
        bool number_float(Float v, const String&) { return Put(v); }
        bool string(String& v) { return Put(std::move(v)); }
        bool binary(Binary& v) { return Put(Json::binary(std::move(v))); }
        bool start_object(std::size_t) { return Open(Json::object()); }
        bool start_array(std::size_t) { return Open(Json::array()); }
        bool key(String& name) {
            keys_.back() = name;
            return true;
        }
        bool end_object() { return Close(); }
        bool end_array() { return Close(); }
        bool parse_error(std::size_t offset, const std::string& token, const nlohmann::detail::exception& e) {
            problem.keyPath = Path();
            if (e.id == 406) {  // a number out of range
                problem.kind = JsonProblem::Kind::TooLarge;
                problem.position = PositionOf(text_, offset > token.size() ? offset - token.size() : 0);
                problem.message = "holds a number too large to read: " + token;
                return false;
            }
            // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
            std::string what = e.what();
            problem.kind = JsonProblem::Kind::Syntax;
            problem.position = PositionOf(text_, offset > 0 ? offset - 1 : 0);
            if (auto at = what.find(" at line "); at != std::string::npos) {
                const auto colon = what.find(": ", at);
                problem.position = what.substr(at + 4, colon - at - 4);
                what = colon == std::string::npos ? std::string() : what.substr(colon + 2);
            } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
                what = what.substr(bracket + 2);
            }
            problem.message = what;
            return false;
        }

        Json root;
        JsonProblem problem;

    private:
        // The path to the value being read: in each open array the element last added, but in
        // the innermost one the element about to be added.
        std::string Path() const {
            std::vector<std::string> steps;
            for (std::size_t i = 0; i < stack_.size(); ++i) {
                if (stack_[i]->is_array()) {
                    std::size_t index = stack_[i]->size();
                    if (i + 1 < stack_.size() && index > 0) --index;
                    steps.push_back("[" + std::to_string(index) + "]");
                } else {
                    steps.push_back(keys_[i]);
                }
            }
            return KeyPath(steps);
        }

        template <class V>
        Json* Add(V&& v) {
            if (stack_.empty()) {
                root = Json(std::forward<V>(v));
                return &root;
            }
            Json& top = *stack_.back();
            if (top.is_array()) {
                top.emplace_back(std::forward<V>(v));
                return &top.back();
            }
            Json& slot = top[keys_.back()];
            slot = Json(std::forward<V>(v));
            return &slot;
        }
        template <class V>
        bool Put(V&& v) {
            Add(std::forward<V>(v));
            return true;
        }
        bool Open(Json empty) {
            if (stack_.size() >= kMaxDepth) {
                problem.kind = JsonProblem::Kind::TooDeep;
                problem.keyPath = Path();
                problem.position = "";
                problem.message = "is nested deeper than " + std::to_string(kMaxDepth) + " levels";
                return false;
            }
            stack_.push_back(Add(std::move(empty)));
            keys_.emplace_back();
            return true;
        }
        bool Close() {
            stack_.pop_back();
            keys_.pop_back();
            return true;
        }

        std::string_view text_;
        std::vector<Json*> stack_;       // the open containers, outermost first
        std::vector<std::string> keys_;  // each open object's current key
    };
};

template <class Json>
std::optional<Json> JsonText::Parse(std::string_view text, JsonProblem* problem) {
    Builder<Json> builder(text);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {  // the builder itself out of memory, or alike
        builder.problem = {JsonProblem::Kind::Syntax, "", "", e.what()};
        ok = false;
    }
    if (ok) return std::move(builder.root);
    if (problem) *problem = std::move(builder.problem);
    return std::nullopt;
}

}  // namespace engine
