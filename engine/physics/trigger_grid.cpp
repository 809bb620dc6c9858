/*
 * Keeps trigger bounds in a sparse hash grid. Filing a trigger gives it one node per covered cell,
 * linked into both that cell's list and the trigger's own, so a query walks by cell and a removal
 * by trigger. Triggers covering too many cells go to a plain list instead. Links are indices
 * rather than pointers, so they survive the pools growing.
 */
#include "engine/physics/trigger_grid.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Far past any level, and far inside what the cell numbers can hold.
constexpr float kFarthest = 1.0e8f;

std::int32_t cell_of(float at, float size) {
    // Floor rather than truncation keeps cells even across zero: with size 8, -0.5 falls in cell
    // -1 and 0.5 in cell 0.
    return static_cast<std::int32_t>(std::floor(std::clamp(at, -kFarthest, kFarthest) / size));
}

// Unsigned arithmetic lets negative cells wrap. In a table of 64, cell (1, 0) starts at slot 29
// and (0, 1) at 31.
std::uint32_t hash(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
}

}  // namespace

TriggerGrid::Span TriggerGrid::span_of(const b2AABB& box) {
    return {cell_of(box.lowerBound.x, kCellSize), cell_of(box.lowerBound.y, kCellSize),
            cell_of(box.upperBound.x, kCellSize), cell_of(box.upperBound.y, kCellSize)};
}

std::uint32_t TriggerGrid::find_cell(std::int32_t x, std::int32_t y) const {
    if (cells_.empty()) return kNone;
    const std::uint32_t mask = static_cast<std::uint32_t>(cells_.size()) - 1;
    // Ends because at least half the slots are unused. Cells are never removed, so the first
    // unused slot proves the cell absent.
    for (std::uint32_t i = hash(x, y) & mask;; i = (i + 1) & mask) {
        const Cell& c = cells_[i];
        if (!c.used) return kNone;
        if (c.x == x && c.y == y) return i;
    }
}

std::uint32_t TriggerGrid::make_cell(std::int32_t x, std::int32_t y) {
    if (const std::uint32_t found = find_cell(x, y); found != kNone) return found;
    // With 64 slots the 33rd cell triggers growth to 128. Refilling then calls make_cell without
    // growing again, as 32 cells fit well under half.
    if (2 * (cells_used_ + 1) > cells_.size()) {
        // Grown and filled again; the nodes learn their cells' new slots.
        std::vector<Cell> old = std::move(cells_);
        cells_.assign(std::max<std::size_t>(64, 2 * old.size()), Cell{});
        cells_used_ = 0;
        for (const Cell& c : old) {
            if (!c.used) continue;
            const std::uint32_t slot = make_cell(c.x, c.y);
            cells_[slot].first_node = c.first_node;
            for (std::uint32_t n = c.first_node; n != kNone; n = nodes_[n].next_in_cell)
                nodes_[n].cell = slot;
        }
    }
    const std::uint32_t mask = static_cast<std::uint32_t>(cells_.size()) - 1;
    std::uint32_t i = hash(x, y) & mask;
    while (cells_[i].used) i = (i + 1) & mask;
    cells_[i] = {x, y, kNone, true};
    ++cells_used_;
    return i;
}

void TriggerGrid::insert(std::uint32_t record, const b2AABB& box) {
    if (entries_.size() <= record) {
        entries_.resize(record + 1);
        visited_.resize(record + 1, 0);
    }
    // The record must not be filed already, or its old nodes would stay linked in their cells with
    // nothing leading back to them.
    Entry& e = entries_[record];
    e = Entry{};
    e.box = box;
    e.span = span_of(box);
    file(record);
}

void TriggerGrid::remove(std::uint32_t record) {
    if (record >= entries_.size() || !entries_[record].filed) return;
    unfile(record);
}

void TriggerGrid::update(std::uint32_t record, const b2AABB& box) {
    if (record >= entries_.size() || !entries_[record].filed) return;
    Entry& e = entries_[record];
    // Stored even when the span is unchanged, since queries test the exact box.
    e.box = box;
    const Span span = span_of(box);
    if (span == e.span) return;
    unfile(record);
    entries_[record].span = span;
    file(record);
}

void TriggerGrid::file(std::uint32_t record) {
    Entry& e = entries_[record];
    e.filed = true;
    // A 4 by 4 span is still filed by cell; 5 by 4 goes to the wide list and takes no nodes.
    e.wide = e.span.cells() > kMostCells;
    if (e.wide) {
        wide_.push_back(record);
        return;
    }
    for (std::int32_t x = e.span.x0; x <= e.span.x1; ++x)
        for (std::int32_t y = e.span.y0; y <= e.span.y1; ++y) {
            const std::uint32_t cell = make_cell(x, y);
            std::uint32_t n;
            if (free_node_ != kNone) {
                n = free_node_;
                // Free nodes are chained through next_of_record.
                free_node_ = nodes_[n].next_of_record;
            } else {
                n = static_cast<std::uint32_t>(nodes_.size());
                nodes_.emplace_back();
            }
            nodes_[n] = {record, cell, cells_[cell].first_node, entries_[record].first_node};
            cells_[cell].first_node = n;
            entries_[record].first_node = n;
        }
}

void TriggerGrid::unfile(std::uint32_t record) {
    Entry& e = entries_[record];
    e.filed = false;
    if (e.wide) {
        std::erase(wide_, record);
        return;
    }
    for (std::uint32_t n = e.first_node; n != kNone;) {
        Node& node = nodes_[n];
        // A cell holds few triggers: its list is walked to unlink this one.
        std::uint32_t* link = &cells_[node.cell].first_node;
        while (*link != n) link = &nodes_[*link].next_in_cell;
        *link = node.next_in_cell;
        // Read before the node is wiped and its link reused for the free list.
        const std::uint32_t next = node.next_of_record;
        node = Node{};
        node.next_of_record = free_node_;
        free_node_ = n;
        n = next;
    }
    e.first_node = kNone;
}

std::uint32_t TriggerGrid::next_stamp() {
    // Zero marks a record no query has met, so on wrapping the old marks are cleared and counting
    // restarts at 1.
    if (++stamp_ == 0) {
        std::fill(visited_.begin(), visited_.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine::physics
