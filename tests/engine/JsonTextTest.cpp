/*
 * Checks JsonText::Parse against the nlohmann parser on text both accept, then checks how it
 * describes text it refuses. A failed parse gives an empty result and fills the JsonProblem passed
 * in, whose kind, key path, position and message are compared one by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonText.h"

namespace {

using engine::JsonProblem;
using engine::JsonText;
using Kind = JsonProblem::Kind;

// Valid JSON at any depth above zero: a depth of 3 gives [[[]]], so only the depth bound can
// refuse it.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonTextTest, ReadsWhatTheLibraryReadsUpToTheDepthBound) {
    const std::string text = R"({"a":[1,{"b":null}],"c":"x","d":-2.5,"e":18446744073709551615,"a":7})";
    auto ours = JsonText::Parse<nlohmann::json>(text);
    ASSERT_TRUE(ours);
    EXPECT_EQ(*ours, nlohmann::json::parse(text));  // a repeated key keeps the last value, too
    auto ordered = JsonText::Parse<nlohmann::ordered_json>(R"({"z":1,"a":2})");
    ASSERT_TRUE(ordered);
    // The plain json type sorts its keys, so only the ordered type can show that the text's own
    // order is kept.
    EXPECT_EQ(ordered->dump(), R"({"z":1,"a":2})");

    EXPECT_TRUE(JsonText::Parse<nlohmann::json>(Nested(JsonText::kMaxDepth)));
    JsonProblem problem;
    EXPECT_FALSE(JsonText::Parse<nlohmann::json>(Nested(JsonText::kMaxDepth + 1), &problem));
    EXPECT_EQ(problem.kind, Kind::TooDeep);
}

TEST(JsonTextTest, NamesEachProblemByKeyPathAndPosition) {
    struct Case {
        // The first number exceeds the largest double, about 1.8e308. Its column counts from 1 and
        // points at the number's first digit, the 32nd character.
        std::string text;
        Kind kind;
        const char* keyPath;
        const char* position;  // null: not checked
        const char* message;   // a part of it
    } cases[] = {
        {R"({"waves":[{"count":1},{"count":1e309}]})", Kind::TooLarge, "waves[1].count", "line 1, column 32",
         "too large to read: 1e309"},
        {"{\n  \"a\": [1,\n  -1e400]}", Kind::TooLarge, "a[1]", "line 3, column 3", "-1e400"},
        {"[" + Nested(100000) + "]", Kind::TooDeep, "[0][0][0]", nullptr, "deeper than 64 levels"},
        {R"({"gold":[[[)" + Nested(200) + "]]]}", Kind::TooDeep, "gold[0][0]", nullptr, "deeper"},
        {R"({"a":[1,2,}])", Kind::Syntax, "a[2]", "line 1, column 11", "syntax error"},
        {R"({"a":1} x)", Kind::Syntax, "", "line 1, column 9", "expected end of input"},
        {"", Kind::Syntax, "", "line 1, column 1", "unexpected end of input"},
    };
    for (const Case& c : cases) {
        JsonProblem problem;
        EXPECT_FALSE(JsonText::Parse<nlohmann::json>(c.text, &problem)) << c.text.substr(0, 40);
        EXPECT_EQ(problem.kind, c.kind) << c.text.substr(0, 40);
        // Only the start is compared, since the path of a very deep text is long. An empty
        // expected path therefore matches anything.
        EXPECT_EQ(problem.keyPath.substr(0, std::string(c.keyPath).size()), c.keyPath)
            << c.text.substr(0, 40);
        if (c.position) {
            EXPECT_EQ(problem.position, c.position) << c.text.substr(0, 40);
        }
        EXPECT_NE(problem.message.find(c.message), std::string::npos) << problem.message;
    }
}

}  // namespace
