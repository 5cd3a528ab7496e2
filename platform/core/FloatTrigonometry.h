#pragma once
// Float sine and cosine computed by our own arithmetic, so that every build gets the same bits: the C
// libraries of the desktop and the browser round some float sines and cosines differently, and the
// physics library turns a spinning body with them every step (a run recorded in the browser then parted
// from its native replay). FloatTrigonometryLinkage.cpp makes these the process's sinf, cosf and sincosf.

namespace platform {

// Within one unit in the last place of the true value, and the same on every machine that rounds double
// arithmetic as IEEE 754 says (no fused multiply-add: the build turns contraction off).
float sine(float x);
float cosine(float x);

} // namespace platform
