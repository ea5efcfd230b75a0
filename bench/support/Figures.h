// What every benchmark needs to report a figure: the time a piece of work takes and the median of
// several runs.
#pragma once

#include <functional>
#include <vector>

// The wall-clock seconds that Run takes.
double Seconds(const std::function<void()>& Run);

// The median of the values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> Values);
