#pragma once
// Benchmarks of things a frame pays print their median beside the 60 Hz budget of
// one frame (16.7 ms): "of_budget" 0.25 is a quarter of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    double median() {
        if (times_.empty()) return 0;
        std::nth_element(times_.begin(), times_.begin() + times_.size() / 2, times_.end());
        return times_[times_.size() / 2];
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
