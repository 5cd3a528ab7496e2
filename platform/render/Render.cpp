#include "platform/render/Render.h"

namespace platform {

void ParticleEffect::play() {
    playing_ = true;
    ++playCount_;
}

void ParticleEffect::stop() { playing_ = false; }

} // namespace platform
