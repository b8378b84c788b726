/*
 * Prints labelled monotonic-clock times in milliseconds to stderr, or returns one for measuring
 * intervals.
 */
#pragma once
#include <time.h>
#include <cstdio>
inline void tmark(const char* what) {
    timespec t; clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "TMARK %.3f %s\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6, what);
}
inline double tnow() { timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }
