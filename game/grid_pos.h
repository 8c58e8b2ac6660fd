// A place on the column; (-1, -1) means none.
#pragma once

struct GridPos {
    int stack;
    int row;

    bool operator==(const GridPos& o) const { return stack == o.stack && row == o.row; }
    bool operator!=(const GridPos& o) const { return !(*this == o); }
};

constexpr GridPos NoPos{-1, -1};
