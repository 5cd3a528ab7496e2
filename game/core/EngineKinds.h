#pragma once
// The engine kinds that the game's components hold references to, in one include.

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/schedule/Routine.h"
#include "platform/ui/Ui.h"
