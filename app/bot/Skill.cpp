#include "app/bot/Skill.h"

#include <array>

namespace bot {

namespace {

struct SkillLevel {
    Skill skill;
    std::string_view name;
    float aimErrorDegrees;
    float reactionSeconds;
};

// A weak player's hand wanders half as far again as the average one's and acts later; a strong player
// is a good human: a few degrees off, never exact, and quick.
constexpr std::array<SkillLevel, 3> kLevels = {{
    {Skill::Weak, "weak", 45.0f, 0.5f},
    {Skill::Average, "average", BotSettings{}.aimErrorDegrees, BotSettings{}.reactionSeconds},
    {Skill::Strong, "strong", 6.0f, 0.25f},
}};
constexpr std::array<Skill, 3> kSkills = {Skill::Weak, Skill::Average, Skill::Strong};

const SkillLevel& levelOf(Skill skill) {
    for (const SkillLevel& level : kLevels)
        if (level.skill == skill) return level;
    return kLevels[1];
}

} // namespace

std::span<const Skill> allSkills() { return kSkills; }

std::string_view skillName(Skill skill) { return levelOf(skill).name; }

std::optional<Skill> skillNamed(std::string_view name) {
    for (const SkillLevel& level : kLevels)
        if (level.name == name) return level.skill;
    return std::nullopt;
}

BotSettings settingsFor(Skill skill) {
    const SkillLevel& level = levelOf(skill);
    BotSettings settings;
    settings.aimErrorDegrees = level.aimErrorDegrees;
    settings.reactionSeconds = level.reactionSeconds;
    return settings;
}

} // namespace bot
