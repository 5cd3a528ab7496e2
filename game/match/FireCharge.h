#pragma once
// One step of the fire charge, taken when the home side keeps the ball after a hit or gets it after an
// opponent's miss.

class BallController;

namespace fire {

// Raises the counter; a step that only brings a just-thrown fire shot's -1 back to 0 shows nothing.
// Otherwise the bar grows by one step, and the fifth step arms the ball instead of pulsing.
void ChargeStep(BallController& ball);

} // namespace fire
