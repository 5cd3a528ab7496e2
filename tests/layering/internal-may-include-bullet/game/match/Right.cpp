#include <glm/glm.hpp>

#include "platform/core/Math.h"
