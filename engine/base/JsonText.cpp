/*
 * Both helpers put a place in JSON into words, one by counting the newlines before an offset, the
 * other by joining the steps through open containers.
 */
#include "engine/base/JsonText.h"

#include <algorithm>

namespace engine {

std::string JsonText::PositionOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    // In "ab\ncd", offset 4 has its last newline at 2, so column 2; columns count bytes, not
    // characters.
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonText::KeyPath(const std::vector<std::string>& steps) {
    std::string path;
    for (const std::string& step : steps) {
        if (!step.empty() && step.front() == '[')
            path += step;
        else
            path += (path.empty() ? "" : ".") + step;
    }
    return path;
}

}  // namespace engine
