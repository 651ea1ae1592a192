#pragma once
// Where an entity stands in each cell of the spatial index it covers. An entity
// covers one to six cells nearly always (a block up to four, the largest cloud
// three across and two down), and those places are kept inside it:
// made, moved or resized, it asks the heap nothing for them. A larger one keeps
// them all in a list of its own, which it keeps for the next time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bs {

class CellSlots {
public:
    void clear() {
        size_ = 0;
        spilled_.clear();
    }
    void push_back(uint32_t slot) {
        if (size_ < kKept) {
            kept_[size_] = slot;
        } else {
            if (size_ == kKept) spilled_.assign(kept_.begin(), kept_.end());
            spilled_.push_back(slot);
        }
        ++size_;
    }
    uint32_t& operator[](std::size_t i) { return size_ <= kKept ? kept_[i] : spilled_[i]; }
    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t kKept = 6;
    std::array<uint32_t, kKept> kept_{};
    std::size_t size_ = 0;
    std::vector<uint32_t> spilled_;  // every place once there are more than kKept
};

}  // namespace bs
