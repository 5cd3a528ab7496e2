#include "scene/Scene.h"
