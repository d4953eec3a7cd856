#include "drawing/damage.h"

#include "drawing/screen.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int CELL = 8;
constexpr int COLUMNS = (SCREEN_W + CELL - 1) / CELL;
constexpr int ROWS = (SCREEN_H + CELL - 1) / CELL;

struct Cell {
    std::uint64_t drawn;  // the key of the calls last drawn on it; 0: unknown
    std::uint64_t batch;  // the same for the batch at hand
    bool touched, covered, blended;
    bool settled;  // `drawn` was drawn over itself and changed no pixel
};

Cell cells[ROWS][COLUMNS];

// The columns touched in each row by the batch at hand, first to last; a
// row nothing touched has first > last.
struct RowSpan {
    int first = COLUMNS, last = -1;
};
RowSpan touched[ROWS];

std::uint64_t mixed(std::uint64_t sequence, std::uint64_t key)
{
    sequence ^= key + 0x9e3779b97f4a7c15ull + (sequence << 6) + (sequence >> 2);
    return sequence;
}

Area cell_area(int row, int column)
{
    return on_screen({column * CELL, row * CELL, (column + 1) * CELL, (row + 1) * CELL});
}

void note_call(const DrawingCall &call)
{
    const Area area = on_screen(call.area);
    if (area.x0 >= area.x1 || area.y0 >= area.y1)
        return;
    const int first = area.x0 / CELL, last = (area.x1 - 1) / CELL;
    for (int row = area.y0 / CELL; row <= (area.y1 - 1) / CELL; ++row) {
        touched[row].first = std::min(touched[row].first, first);
        touched[row].last = std::max(touched[row].last, last);
        for (int column = first; column <= last; ++column) {
            Cell &cell = cells[row][column];
            if (!cell.touched)
                cell = {cell.drawn, 1, true, false, false, cell.settled};
            cell.batch = mixed(cell.batch, call.key);
            if (call.blends)
                cell.blended = true;
            else if (!cell.covered)
                cell.covered = covers(call, cell_area(row, column));
        }
    }
}

}  // namespace

void find_damage(const std::vector<DrawingCall> &calls, AreaList &damage,
                 std::vector<Area> &repeated)
{
    for (const DrawingCall &call : calls)
        note_call(call);
    // Runs of changed cells along each row, merged as they are added.
    for (int row = 0; row < ROWS; ++row) {
        RowSpan &span = touched[row];
        int run_start = -1;
        for (int column = span.first; column <= span.last + 1; ++column) {
            bool changed = false;
            if (column <= span.last) {
                Cell &cell = cells[row][column];
                if (cell.touched) {
                    const bool same = cell.batch == cell.drawn && cell.drawn != 0;
                    if (!same)
                        cell.settled = false;
                    const bool repeatable = cell.covered || !cell.blended || cell.settled;
                    changed = !repeatable || !same;
                    if (changed && same)
                        repeated.push_back(cell_area(row, column));
                    cell.drawn = cell.batch;
                    cell.touched = false;
                }
            }
            if (changed && run_start < 0)
                run_start = column;
            if (!changed && run_start >= 0) {
                add_area(damage, on_screen({run_start * CELL, row * CELL, column * CELL,
                                            (row + 1) * CELL}));
                run_start = -1;
            }
        }
        span = {};
    }
    // A call drawn twice on a cell may blend twice.
    merge_overlaps(damage);
}

void cell_settled(const Area &cell) { cells[cell.y0 / CELL][cell.x0 / CELL].settled = true; }

void forget_cells()
{
    for (auto &row : cells)
        for (Cell &cell : row)
            cell = {};
    for (RowSpan &span : touched)
        span = {};
}
