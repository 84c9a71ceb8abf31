#pragma once
// Where the authored data files come from: the copy compiled into the program (the game runs
// from its binary alone), a folder given with `--data DIR` (modding, tests), or texts handed in
// directly (tests). Files are named without their ".json"; a source also says how a file is
// named in faults: "data/<name>.json" for the compiled copy, the file's path for a folder.
// Used once at start-up by `GameData::Load`.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace rg {

class DataSource {
public:
    // The files of data/ as they were when the program was built.
    static DataSource Embedded();
    // The "<name>.json" files of `dir`, read when asked for.
    static DataSource Directory(std::filesystem::path dir);
    // Files given as texts, named in faults as "<labelPrefix><name>.json".
    static DataSource Texts(std::map<std::string, std::string> files, std::string labelPrefix = "data/");

    // The text of file `name`, or none when the source has no such file.
    std::optional<std::string> Text(const std::string& name) const;
    // The file's name in faults.
    std::string Label(const std::string& name) const;
    // The folder of a directory source, empty otherwise.
    const std::filesystem::path& Folder() const { return dir_; }

private:
    DataSource() = default;

    std::map<std::string, std::string> texts_;
    std::filesystem::path dir_;
    std::string labelPrefix_ = "data/";
};

}  // namespace rg
