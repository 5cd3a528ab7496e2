#pragma once
// Float trigonometry computed by our own arithmetic, so that every build gets the same bits: the C
// libraries of the desktop and the browser round some float sines, cosines and arcs differently, and the
// physics library turns a spinning body with them every step (a run recorded in the browser then parted
// from its native replay) and takes the angles of kinematic bodies' turns with them.
// FloatTrigonometryLinkage.cpp makes these the process's sinf, cosf, sincosf, tanf, asinf, acosf, atanf and
// atan2f.

namespace platform {

// Within one unit in the last place of the true value, and the same on every machine that rounds double
// arithmetic as IEEE 754 says (no fused multiply-add: the build turns contraction off).
float sine(float x);
float cosine(float x);
float tangent(float x);
float arcsine(float x);
float arccosine(float x);
float arctangent(float x);
float arctangent2(float y, float x);

} // namespace platform
