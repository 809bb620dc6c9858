// Which object layers meet in the physics world, for solid contacts and triggers alike. Every
// pair of layers meets unless switched off. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::physics {

class LayerMatrix {
public:
    void set(int a, int b, bool collide);
    bool all_collide() const { return blocked_.empty(); }
    bool collide(int a, int b) const { return blocked_.empty() || !is_blocked(key(a, b)); }

private:
    static std::uint64_t key(int a, int b);
    bool is_blocked(std::uint64_t key) const;

    // Sorted; kept small, as games switch off few pairs.
    std::vector<std::uint64_t> blocked_;
};

}  // namespace engine::physics
