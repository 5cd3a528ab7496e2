// Our float trigonometry under the C library's names, for every caller in the process: the physics
// library calls them itself (on the desktop from its shared library, which takes them from the program
// before the C library), and so do our own std::tan and std::atan on floats. Nothing here includes the C
// library's maths header, whose declarations of the same names carry other attributes.

#include "platform/core/FloatTrigonometry.h"

extern "C" {

float sinf(float x) { return platform::sine(x); }
float cosf(float x) { return platform::cosine(x); }
void sincosf(float x, float* sine, float* cosine) {
    *sine = platform::sine(x);
    *cosine = platform::cosine(x);
}
float tanf(float x) { return platform::tangent(x); }
float asinf(float x) { return platform::arcsine(x); }
float acosf(float x) { return platform::arccosine(x); }
float atanf(float x) { return platform::arctangent(x); }
float atan2f(float y, float x) { return platform::arctangent2(y, x); }

} // extern "C"
