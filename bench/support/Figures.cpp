/*
 * Times work on a monotonic clock, and takes medians from a sorted copy.
 */
#include "bench/support/Figures.h"

#include <algorithm>
#include <chrono>

double Seconds(const std::function<void()>& Run)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> Values)
{
    if (Values.empty()) return 0;
    std::sort(Values.begin(), Values.end());
    const std::size_t n = Values.size();
    // For 1, 2, 4, 10 this averages indices 1 and 2, giving 3.
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}
