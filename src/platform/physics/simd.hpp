// Whether the ray casts take their SSE2 paths: on wherever the compiler offers SSE2, off in a
// build with TIMBERLINE_SCALAR_PHYSICS, so the plain loops can be built and held to the same answers.
#pragma once

#if defined(__SSE2__) && !defined(TIMBERLINE_SCALAR_PHYSICS)
#define TL_PHYSICS_SSE2 1
#include <emmintrin.h>
#else
#define TL_PHYSICS_SSE2 0
#endif
