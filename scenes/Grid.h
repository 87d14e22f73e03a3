// Where the layouts of a pack go, in the chooser and in the advertisements.
#pragma once

#include "scenes/Kit.h"

namespace scenes {

/// Equal cells in centred rows: two rows in landscape, two columns upright.
class Grid {
public:
    Grid(std::size_t count, Vec2 room, Vec2 largestCell, float gap)
        : count_(count), columns_(isUpright() ? 2 : (count + 1) / 2), gap_(gap),
          shape_(columns_, (count + columns_ - 1) / columns_),
          cell_(glm::min((room + gap) / shape_ - gap, largestCell)) {}

    Vec2 cell() const { return cell_; }
    Vec2 size() const { return shape_ * (cell_ + gap_) - gap_; }

    /// The y of the gap between two rows that is nearest the middle.
    float middleGap() const { return glm::mod(shape_.y, 2.f) * (cell_.y + gap_) / 2; }

    At place(std::size_t index) const {
        const std::size_t row = index / columns_;
        const Vec2 last = Vec2(std::min(columns_, count_ - row * columns_), shape_.y) - 1.f;
        const Vec2 offset = (Vec2(index % columns_, row) - last / 2.f) * (cell_ + gap_);
        return {offset.x, -offset.y};
    }

private:
    std::size_t count_;
    std::size_t columns_;
    float gap_;
    Vec2 shape_;
    Vec2 cell_;
};

} // namespace scenes
