#pragma once
// How well the autoplay player plays: named levels of aiming error and reaction, so that a study can ask
// how hard a level is for a weak, an average and a strong player.

#include <optional>
#include <span>
#include <string_view>

#include "app/bot/AutoplayBot.h"

namespace bot {

enum class Skill { Weak, Average, Strong };

// Every skill, weakest first: the order of a study's columns and of its report.
std::span<const Skill> allSkills();
std::string_view skillName(Skill skill);
std::optional<Skill> skillNamed(std::string_view name);

// The player's settings at `skill`. `Average` is BotSettings' defaults, the player a game without a skill
// plays with, so a seed gives the same game with no skill as at `Average`.
BotSettings settingsFor(Skill skill);

} // namespace bot
