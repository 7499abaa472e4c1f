// QVMap's stream form.
#include "board/QVMap.h"

#include <utility>
#include <vector>

#include "board/Stream.h"

// Writes a grid of integers as height, width and then the cells in stored order, and reads it
// back. Load fills a separate vector and replaces the map only after the last cell is read, so a
// short stream leaves it unchanged.
void QVMap::Save(std::ostream& out) const {
    WriteInt32(out, Height);
    WriteInt32(out, Width);
    for (const std::int32_t value : Cells) {
        WriteInt32(out, value);
    }
}

void QVMap::Load(std::istream& in) {
    std::int32_t height = 0;
    std::int32_t width = 0;
    if (!ReadInt32(in, height) || !ReadInt32(in, width)) {
        return;
    }
    // The sizes come from a file: check them before they size an allocation.
    if (height < 0 || height > MaxSide || width < 0 || width > MaxSide) {
        // Load returns nothing, so a refused size is reported through the stream's state.
        in.setstate(std::ios::failbit);
        return;
    }
    std::vector<std::int32_t> cells(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
    for (std::int32_t& value : cells) {
        if (!ReadInt32(in, value)) {
            return;
        }
    }
    Width = width;
    Height = height;
    Cells = std::move(cells);
}
