#pragma once
// Benchmarks of things a frame pays print their median beside the 60 Hz budget of
// one frame (16.7 ms): "of_budget" 0.25 is a quarter of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

namespace bs {

constexpr double kFrameBudgetSeconds = 1.0 / 60;

// Times each iteration by hand (use with ->UseManualTime()) and reports the median.
class BudgetClock {
public:
    void start() { begun_ = std::chrono::steady_clock::now(); }
    void stop(benchmark::State& state) {
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun_).count();
        state.SetIterationTime(s);
        times_.push_back(s);
    }
    double median() { return percentile(0.5); }
    // The time that the share `q` of the iterations took no longer than (0.99: all
    // but the slowest hundredth); 1 gives the slowest.
    double percentile(double q) {
        if (times_.empty()) return 0;
        const auto last = static_cast<double>(times_.size() - 1);
        const auto at = times_.begin() + static_cast<std::ptrdiff_t>(std::ceil(q * last));
        std::nth_element(times_.begin(), at, times_.end());
        return *at;
    }
    void report(benchmark::State& state) {
        if (times_.empty()) return;
        const double median = this->median();
        state.counters["median_ms"] = median * 1e3;
        state.counters["of_budget"] = median / kFrameBudgetSeconds;
    }

private:
    std::chrono::steady_clock::time_point begun_;
    std::vector<double> times_;
};

}  // namespace bs
