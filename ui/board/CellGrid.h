// CellGrid: where the cells of the board lie on the board image, for what is painted over it.
#pragma once

// Where the cells lie on the board image: Columns by Rows cells from its top left corner. The
// cells are square; their size is 0 while the image is lower than the grid has rows.
struct CellGrid {
    int CellWidth = 0;
    int CellHeight = 0;
    int Columns = 0;
    int Rows = 0;
    int ImageWidth = 0;  // the board image, which the grid may not fill
    int ImageHeight = 0;
};
