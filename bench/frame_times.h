// CPU time per frame for the benchmarks: the process's CPU clock, so a
// renderer's helper threads count and time spent waiting for the next
// frame does not.
#pragma once

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

inline double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The calling thread's CPU alone: the frame thread's work, without what a
// loader or drawing helper does beside it on the other core.
inline double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Elapsed time: what a frame costs against its deadline when its drawing
// is shared between cores.
inline double WallMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct FrameTimes {
  std::vector<double> samples;

  void Reserve(int frames) { samples.reserve(static_cast<size_t>(frames)); }
  void Add(double ms) { samples.push_back(ms); }

  // "name: min A, median B, max C ms CPU per frame over N frames"
  void Print(const char* name, const char* unit = "ms CPU per frame") const {
    if (samples.empty()) {
      std::printf("%s: no frames\n", name);
      return;
    }
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    std::printf("%s: min %.3f, median %.3f, max %.3f %s over %zu frames\n", name, sorted.front(),
                median, sorted.back(), unit, n);
  }
};
