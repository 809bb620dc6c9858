// The trigger fixtures filed by the cells of a uniform grid that their broad-phase bounds cover,
// so a shape finds the triggers near it by looking in a few cells, however many the world holds,
// without walking the broad phase's tree. Each trigger's bounds are kept beside it, by record, so
// a look reads no Box2D memory. The cells and entries are pooled: filing and refiling take no
// memory once the pools have grown to the most there have been. Depends on Box2D's math.
#pragma once

#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

namespace engine::physics {

class TriggerGrid {
public:
    // Triggers are given by their record indices.
    void insert(std::uint32_t record, const b2AABB& box);
    void remove(std::uint32_t record);
    // New bounds; refiled only when they cover other cells.
    void update(std::uint32_t record, const b2AABB& box);

    // Calls visit(record, bounds) once for each trigger whose bounds meet `box`.
    template <class Visit>
    void query(const b2AABB& box, Visit&& visit);

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // Metres; about a volume's size, so most triggers are in one to four cells.
    static constexpr float kCellSize = 8.0f;
    // Triggers covering more cells than this (wide zones) are kept in a list looked at always.
    static constexpr int kMostCells = 16;

    struct Span {
        std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool operator==(const Span&) const = default;
        int cells() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    struct Entry {
        b2AABB box;
        Span span;
        bool filed = false;
        bool wide = false;
        std::uint32_t first_node = kNone;  // its nodes, linked by next_of_record
    };
    // A trigger's place in one cell.
    struct Node {
        std::uint32_t record = kNone;
        std::uint32_t cell = kNone;
        std::uint32_t next_in_cell = kNone;
        std::uint32_t next_of_record = kNone;
    };
    struct Cell {
        std::int32_t x = 0, y = 0;
        std::uint32_t first_node = kNone;
        bool used = false;
    };

    static Span span_of(const b2AABB& box);
    // The cell's slot in the table, or kNone when it has never held a trigger.
    std::uint32_t find_cell(std::int32_t x, std::int32_t y) const;
    std::uint32_t make_cell(std::int32_t x, std::int32_t y);
    void file(std::uint32_t record);
    void unfile(std::uint32_t record);
    std::uint32_t next_stamp();

    std::vector<Entry> entries_;  // by record
    std::vector<Node> nodes_;
    std::uint32_t free_node_ = kNone;
    // Open addressing, a power of two in size, at most half full; cells are never emptied out.
    std::vector<Cell> cells_;
    std::size_t cells_used_ = 0;
    std::vector<std::uint32_t> wide_;
    // By record: the last query that met it, so a trigger in several cells is visited once.
    std::vector<std::uint32_t> visited_;
    std::uint32_t stamp_ = 0;
};

template <class Visit>
void TriggerGrid::query(const b2AABB& box, Visit&& visit) {
    for (const std::uint32_t record : wide_) {
        const Entry& e = entries_[record];
        if (b2TestOverlap(e.box, box)) visit(record, e.box);
    }
    if (cells_used_ == 0) return;
    const Span span = span_of(box);
    const std::uint32_t stamp = next_stamp();
    for (std::int32_t x = span.x0; x <= span.x1; ++x)
        for (std::int32_t y = span.y0; y <= span.y1; ++y) {
            const std::uint32_t cell = find_cell(x, y);
            if (cell == kNone) continue;
            for (std::uint32_t n = cells_[cell].first_node; n != kNone;
                 n = nodes_[n].next_in_cell) {
                const std::uint32_t record = nodes_[n].record;
                if (visited_[record] == stamp) continue;
                visited_[record] = stamp;
                const Entry& e = entries_[record];
                if (b2TestOverlap(e.box, box)) visit(record, e.box);
            }
        }
}

}  // namespace engine::physics
