/*
 * Writes faults out as text and gathers them or throws the first. The three-string Add and Append
 * both pass through the one-argument Add, so the mode is applied in that one place.
 */
#include "config/DataError.h"

namespace rg {

std::string DataFault::Text() const {
    if (keyPath.empty()) return file + ": " + problem;
    return file + ": " + keyPath + ": " + problem;
}

// The base is built before fault_, so Text() reads `fault` before the move takes its strings.
DataError::DataError(DataFault fault) : std::runtime_error(fault.Text()), fault_(std::move(fault)) {}

void DataFaults::Add(DataFault fault) {
    if (mode_ == Mode::ThrowFirst) throw DataError(std::move(fault));
    list_.push_back(std::move(fault));
}

void DataFaults::Add(std::string file, std::string keyPath, std::string problem) {
    Add(DataFault{std::move(file), std::move(keyPath), std::move(problem)});
}

void DataFaults::Append(const DataFaults& other) {
    for (const DataFault& f : other.list_) Add(f);
}

std::string DataFaults::Text() const {
    std::string text;
    for (const DataFault& f : list_) {
        if (!text.empty()) text += '\n';
        text += f.Text();
    }
    return text;
}

}  // namespace rg
