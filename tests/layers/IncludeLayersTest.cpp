// The folders of the game are layers, listed top down in the README's folder table: a folder
// includes only folders below it. Read every `#include "folder/..."` line of the tree and fail
// on an include that goes up the table, naming the file and line, and on a cycle between
// top-level folders; the engine's rooms keep to their rows of the README's engine table, and
// the progress model includes none of its screens. The engine includes no game folder, and only the app and
// the engine's SDL backends include SDL or Box2D headers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFolders = {
    "app",     "campaign", "scenes",      "common", "units", "core",     "board", "army",
    "enemies", "powerups", "progression", "config", "ui",    "platform", "art",   "engine"};

struct IncludeLine {
    std::string file;  // relative to the source root
    std::string target;
    int line = 0;
};

// The code folders of the README's folder table, top down: its rows up to the engine's.
std::vector<std::string> ReadmeOrder(const fs::path& root) {
    static const std::regex row(R"(^\|\s*`([a-z]+)/`\s*\|)");
    std::ifstream in(root / "README.md");
    std::string line;
    std::vector<std::string> order;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inTable = line == "## Folders";
        std::smatch m;
        if (!inTable || !std::regex_search(line, m, row)) continue;
        order.push_back(m[1]);
        if (order.back() == "engine") break;
    }
    return order;
}

// Every quoted include of a source file under `folder`, with the first path segment it names.
std::map<std::string, std::map<std::string, std::vector<IncludeLine>>> ReadGraph(const fs::path& root) {
    static const std::regex quoted(R"(^\s*#\s*include\s+"([A-Za-z_]+)/([^"]+)\")");
    std::map<std::string, std::map<std::string, std::vector<IncludeLine>>> edges;
    for (const std::string& folder : kFolders) {
        const fs::path dir = root / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                if (!std::regex_search(line, m, quoted)) continue;
                const std::string to = m[1];
                if (to == folder || std::find(kFolders.begin(), kFolders.end(), to) == kFolders.end())
                    continue;
                edges[folder][to].push_back(
                    {fs::relative(entry.path(), root).string(), to + "/" + m[2].str(), number});
            }
        }
    }
    return edges;
}

TEST(IncludeLayersTest, EveryIncludeGoesDownTheReadmesFolderTable) {
    const fs::path root = ROWGUARD_SOURCE_DIR;
    const std::vector<std::string> order = ReadmeOrder(root);
    ASSERT_FALSE(order.empty()) << "no folder table in README.md";
    // The table and the tree name the same code folders.
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()),
              std::set<std::string>(kFolders.begin(), kFolders.end()))
        << "README.md's folder table and the code folders differ";
    std::map<std::string, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    for (const auto& [from, targets] : ReadGraph(root))
        for (const auto& [to, lines] : targets) {
            if (!rank.count(from) || !rank.count(to) || rank.at(to) > rank.at(from)) continue;
            for (const IncludeLine& l : lines)
                ADD_FAILURE() << l.file << ":" << l.line << " includes " << l.target << ", but " << to
                              << "/ is listed above " << from << "/ in README.md's folder table";
        }
}

// The engine's rooms and what each may include, from the README's engine table.
std::map<std::string, std::set<std::string>> ReadmeRooms(const fs::path& root) {
    static const std::regex row(R"(^\|\s*`engine/([a-z]+)/`\s*\|[^|]*\|([^|]*)\|)");
    static const std::regex word(R"([a-z]+)");
    std::ifstream in(root / "README.md");
    std::string line;
    std::map<std::string, std::set<std::string>> rooms;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        std::set<std::string>& allowed = rooms[m[1]];
        const std::string column = m[2];
        for (std::sregex_iterator it(column.begin(), column.end(), word), end; it != end; ++it)
            allowed.insert(it->str());
        if (allowed.count("every")) allowed = {"*"};
    }
    return rooms;
}

TEST(IncludeLayersTest, EachEngineRoomIncludesOnlyTheRoomsItsReadmeRowNames) {
    const fs::path root = ROWGUARD_SOURCE_DIR;
    const auto rooms = ReadmeRooms(root);
    ASSERT_FALSE(rooms.empty()) << "no engine table in README.md";
    static const std::regex quoted(R"(^\s*#\s*include\s+"engine/([a-z]+)/)");
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(root / "engine")) {
        if (!entry.is_directory()) {
            ADD_FAILURE() << fs::relative(entry.path(), root).string() << " lies in no room of the engine";
            continue;
        }
        const std::string room = entry.path().filename().string();
        onDisk.insert(room);
        auto it = rooms.find(room);
        if (it == rooms.end()) {
            ADD_FAILURE() << "engine/" << room << "/ is not in README.md's engine table";
            continue;
        }
        for (const auto& file : fs::directory_iterator(entry.path())) {
            const std::string rel = fs::relative(file.path(), root).string();
            // The world makes the services it owns.
            if (rel == "engine/core/World.cpp") continue;
            std::ifstream in(file.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, quoted) || m[1] == room || it->second.count("*")) continue;
                if (!it->second.count(m[1]))
                    ADD_FAILURE() << rel << ":" << number << " includes engine/" << m[1]
                                  << "/, which README.md's row for engine/" << room << "/ does not name";
            }
        }
    }
    for (const auto& [room, allowed] : rooms)
        EXPECT_TRUE(onDisk.count(room)) << "README.md names engine/" << room << "/, which is not in the tree";
}

// The progress model stands apart from its screens: nothing directly in progression/ includes
// the screen kit or progression/screens/.
TEST(IncludeLayersTest, TheProgressModelIncludesNoScreen) {
    const fs::path root = ROWGUARD_SOURCE_DIR;
    static const std::regex screen(R"(^\s*#\s*include\s+"(ui/|progression/screens/)[^"]+")");
    for (const auto& entry : fs::directory_iterator(root / "progression")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (std::regex_search(line, m, screen))
                ADD_FAILURE() << fs::relative(entry.path(), root).string() << ":" << number << " includes "
                              << m[0].str().substr(m[0].str().find('"'));
        }
    }
}

TEST(IncludeLayersTest, GameFoldersIncludeEachOtherOneWayOnly) {
    const fs::path root = ROWGUARD_SOURCE_DIR;
    const auto edges = ReadGraph(root);
    // An empty graph has no cycle, so a wrong root would otherwise pass unnoticed.
    ASSERT_FALSE(edges.empty()) << "no includes read under " << root;

    // Depth-first search; a grey folder met again closes a cycle.
    std::map<std::string, int> colour;  // 0 white, 1 grey, 2 black
    // The grey folders in the order they were entered, from the starting folder to the current
    // one.
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    // Returns true as soon as a cycle is found, leaving path as it stands; a folder is popped and
    // blackened only after all its targets are searched.
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        colour[folder] = 1;
        path.push_back(folder);
        if (auto it = edges.find(folder); it != edges.end())
            for (const auto& [to, lines] : it->second) {
                if (colour[to] == 1) {
                    // With path app, units, core and an include from core to units, the cycle
                    // becomes units, core, units: the lead-in app is cut off and the closing
                    // folder is repeated at the end.
                    cycle.assign(std::find(path.begin(), path.end(), to), path.end());
                    cycle.push_back(to);
                    return true;
                }
                // Black folders are skipped, since everything reachable from them was already
                // searched without a cycle.
                if (colour[to] == 0 && visit(to)) return true;
            }
        path.pop_back();
        colour[folder] = 2;
        return false;
    };
    // One start may not reach every folder, so each one still white starts a search of its own.
    // The first cycle ends the loop, so one run reports one cycle.
    for (const std::string& folder : kFolders)
        if (colour[folder] == 0 && visit(folder)) break;

    std::string why;
    // Written as i + 1 so that an empty cycle gives no rounds; size() - 1 would wrap around.
    // Neighbours in the cycle are edges the search walked, so at() finds them and front() has a
    // line.
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
        const auto& lines = edges.at(cycle[i]).at(cycle[i + 1]);
        why += "\n  " + cycle[i] + " -> " + cycle[i + 1] + " (" + std::to_string(lines.size()) +
               " lines), e.g. " + lines.front().file + " includes " + lines.front().target;
    }
    EXPECT_TRUE(cycle.empty()) << "the folders include each other in a cycle:" << why;
}

TEST(IncludeLayersTest, TheEngineIncludesNoGameFolderAndOnlyBackendsSeeSdlOrBox2d) {
    const fs::path root = ROWGUARD_SOURCE_DIR;
    const auto edges = ReadGraph(root);
    if (auto it = edges.find("engine"); it != edges.end())
        for (const auto& [to, lines] : it->second)
            ADD_FAILURE() << lines.front().file << " includes the game's " << lines.front().target;

    static const std::regex system(R"(^\s*#\s*include\s+[<"](SDL[^>"]*|box2d/[^>"]*)[>"])");
    for (const std::string& folder : kFolders) {
        if (folder == "app" || !fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = fs::relative(entry.path(), root).string();
            if (rel.rfind("engine/sdl/", 0) == 0 || rel == "engine/physics/Physics2D.cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_search(line, m, system)) ADD_FAILURE() << rel << " includes " << m[1];
        }
    }
}

}  // namespace
