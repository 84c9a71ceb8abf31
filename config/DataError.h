#pragma once
// Faults in the authored data. Every fault names the file it was found in (as the player or
// modder sees it, "data/army_cards.json"), the key path inside that file
// ("armyDataSOList[2].levelBindingSpecialList[0].level", "[3].wavedata[1].enemyID") and what is
// wrong, so a broken file is fixed without a debugger. The loaders collect faults in a
// `DataFaults` (or throw the first as a `DataError`); nothing here is used after start-up.

#include <stdexcept>
#include <string>
#include <vector>

namespace rg {

struct DataFault {
    std::string file;     // "data/<name>.json" or the file's path when read from a folder
    std::string keyPath;  // empty for a fault of the whole file
    std::string problem;

    // "file: key path: problem" (the key path left out when empty).
    std::string Text() const;
    bool operator==(const DataFault&) const = default;
};

// One fault thrown: the table reader and `DataFaults::Mode::ThrowFirst` stop at the first.
class DataError : public std::runtime_error {
public:
    explicit DataError(DataFault fault);
    const DataFault& Fault() const { return fault_; }

private:
    DataFault fault_;
};

// Where the readers put the faults they find. Collecting keeps going so that one run names every
// fault of a file; throwing stops at the first (the configuration tables fail that way).
class DataFaults {
public:
    enum class Mode { Collect, ThrowFirst };

    explicit DataFaults(Mode mode = Mode::Collect) : mode_(mode) {}

    // Records a fault; in ThrowFirst mode throws it as a DataError instead.
    void Add(DataFault fault);
    void Add(std::string file, std::string keyPath, std::string problem);
    // Takes over the faults of another collector, in order.
    void Append(const DataFaults& other);

    bool Empty() const { return list_.empty(); }
    std::size_t Count() const { return list_.size(); }
    const std::vector<DataFault>& List() const { return list_; }
    // One fault a line, in the order found.
    std::string Text() const;

private:
    Mode mode_;
    std::vector<DataFault> list_;
};

}  // namespace rg
