#pragma once
// The one source of the save record that the save manager serves. The game manager implements
// it and registers itself at start-up; it hands over the live record to write and adopts the
// record read. The source must outlive its registration (or register null before it dies).

#include <memory>

#include "common/GameSaveData.h"

namespace rg {

class ISavable {
public:
    virtual ~ISavable() = default;

    // The record to write: the live one itself, not a copy; null while there is none yet.
    virtual const GameSaveData* GenerateSaveData() = 0;
    // Adopts the record read, or starts a new one when `data` is null (no usable save).
    virtual void RestoreSavaData(std::unique_ptr<GameSaveData> data) = 0;
};

}  // namespace rg
