// Steady play asks the heap next to nothing: a stage standing still, drawn every
// tick as a window draws it, allocates less than once in ten ticks. The rules run
// every tick go through lists the scene keeps instead of fresh ones. (This test
// binary counts every allocation, so it stands on its own.)
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/stage_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replacements below are one matched pair, malloc for new and free for
// delete; the compiler cannot see that across them and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace bs::testing {
namespace {

// Takes every drawing call as a window's canvas does and keeps none of them.
class NullCanvas : public Canvas {
public:
    void setView(double, double, double, double) override {}
    void clear(Color) override {}
    void sprite(int, int, double, double, double, double, double, Color, double) override {}
    void spritePart(int, int, int, int, int, int, double, double, double, double, Color,
                    double) override {}
    void fillRect(const Box&, Color, double) override {}
    void outlineRect(const Box&, Color, double, double) override {}
    void text(std::string_view, double, double, const TextStyle&) override {}
    double textWidth(std::string_view s, FontRole) override { return 8.0 * s.size(); }
    void layer(int, double, double, double) override {}
    void setSmoothFiltering(bool) override {}
};

TEST_F(StageFixture, AStageStandingStillAllocatesLessThanOnceInTenTicks) {
    withController = true;
    origin = {8, 8};
    build({"..............................", "....@.........................",
           "..............................", "##############################"});
    NullCanvas window;
    // A first while, for the index's cells to see what stands and drifts round them.
    for (int i = 0; i < 120; ++i) g().tick(RawInput{}, window);
    const long before = allocations.load();
    for (int i = 0; i < 300; ++i) g().tick(RawInput{}, window);
    const long during = allocations.load() - before;
    EXPECT_LT(during, 30) << during << " allocations in 300 ticks";
}

}  // namespace
}  // namespace bs::testing
