#pragma once
// The engine kinds that the game's components hold references to, declared only: a game header names
// them, and each game source includes the engine headers of the kinds it uses, so that touching one engine
// module's header recompiles only the files that use that module.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Transform;
class Animator;
class Body;
class Volume;
class SphereVolume;
class CapsuleVolume;
class BoxVolume;
struct Contact;
struct TriggerEntry;
struct Material;
class MeshDisplay;
class Trail;
class ParticleEffect;
class CharacterFigure;
class Camera;
struct Picture;
class Widget;
class Text;
class Image;
class Button;
class Slider;
class InputField;
class Font;
class Canvas;
class VerticalLayout;
} // namespace platform
