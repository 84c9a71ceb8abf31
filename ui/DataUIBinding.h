#pragma once
// A view bound to one data item: setting `data` through SetData stores the item and redraws
// the view at once through Refresh. Army cards, skill buttons and other one-item panels derive
// from it; the item is owned elsewhere (usually the save record) and must outlive the binding.

#include "ui/View.h"

namespace rg {

template <class T>
class DataUIBinding : public View {
public:
    T* data = nullptr;

    void SetData(T* item) {
        data = item;
        Refresh();
    }

protected:
    // Redraws the view from `data` (which may be null).
    virtual void Refresh() = 0;
};

}  // namespace rg
