// BoardLayer's stream form.
#include "board/BoardLayer.h"

#include <utility>
#include <vector>

// Writes a layer's height, width and cells as one flat run of 32-bit fields and reads them back in
// the same order, so a change to either method must be matched in the other.
void BoardLayer::Save(FieldWriter& out) const {
    out.Int32(Height);
    out.Int32(Width);
    for (const std::int32_t value : Cells) {
        out.Int32(value);
    }
}

void BoardLayer::Load(FieldReader& in) {
    std::int32_t height = 0;
    std::int32_t width = 0;
    if (!in.Int32(height) || !in.Int32(width)) {
        return;
    }
    // The sizes come from a file: check them before they size an allocation.
    if (height < 0 || height > MaxSide || width < 0 || width > MaxSide) {
        in.Fail();
        return;
    }
    // Filled aside, so that running out of fields at any cell returns before a member has changed.
    std::vector<std::int32_t> cells(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
    for (std::int32_t& value : cells) {
        if (!in.Int32(value)) {
            return;
        }
    }
    Width = width;
    Height = height;
    Cells = std::move(cells);
}
