#pragma once
// Benchmarks of things a frame pays print their median beside the 60 Hz budget of
// one frame (16.7 ms): "of_budget" 0.25 is a quarter of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <vector>

namespace bs {

constexpr double kFrameBudgetSeconds = 1.0 / 60;

// The time that the share `q` of `times` took no longer than (0.99: all but the
// slowest hundredth); 1 gives the slowest.
inline double percentileOf(std::vector<double>& times, double q) {
    if (times.empty()) return 0;
    const auto last = static_cast<double>(times.size() - 1);
    const auto at = times.begin() + static_cast<std::ptrdiff_t>(std::ceil(q * last));
    std::nth_element(times.begin(), at, times.end());
    return *at;
}

// The processor time the calling thread spent, iteration by iteration: what the
// work itself cost, without the time a busy machine kept the thread waiting.
class ThreadCpuClock {
public:
    void start() { begun_ = now(); }
    void stop() { times_.push_back(now() - begun_); }
    double percentile(double q) { return percentileOf(times_, q); }

private:
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double begun_ = 0;
    std::vector<double> times_;
};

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
    double percentile(double q) { return percentileOf(times_, q); }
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
