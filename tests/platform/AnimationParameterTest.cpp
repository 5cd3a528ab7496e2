// Parameters, the checks a definition must pass, and copies of a controller.

#include <cmath>
#include <stdexcept>

#include "platform/support/AnimationFixture.h"

using namespace animation_test;

namespace {

using Kind = AnimationCondition::Kind;

// Builds a definition that passes all checks; the fault cases each spoil a copy of it. "Shop" is
// entered as soon as "ShopBool" is set, but left only when the flag is false and the clip has
// played out, since the last field of its transition is true.
AnimatorDefinition menuLike() {
    AnimatorDefinition definition;
    definition.states = {state("Menu", 1.0f, true), state("Shop", 0.5f, false, {{0.5f, "Shown"}}, "Fade")};
    definition.boolParameters = {"ShopBool", "PlayBool"};
    // "Unset" gets no default, to cover a float that starts at 0.
    definition.floatParameters = {"Fade", "Unset"};
    definition.floatDefaults = {{"Fade", 2.0f}};
    definition.transitions = {{"Menu", "Shop", {isTrue("ShopBool")}, false},
                              {"Shop", "Menu", {{Kind::BoolFalse, "ShopBool", 0.0f}}, true}};
    return definition;
}

} // namespace

TEST_F(AnimationFixture, ParametersStartFromTheDefinition) {
    AnimatorDefinition definition = menuLike();
    definition.speed = 0.5f;
    Animator& anim = build(definition);
    EXPECT_FALSE(anim.getBool("ShopBool"));
    EXPECT_FLOAT_EQ(anim.getFloat("Fade"), 2.0f);
    EXPECT_FLOAT_EQ(anim.getFloat("Unset"), 0.0f);
    EXPECT_FLOAT_EQ(anim.speed(), 0.5f);
    anim.setBool("ShopBool", true);
    anim.setFloat("Unset", -3.5f);
    EXPECT_TRUE(anim.getBool("ShopBool"));
    EXPECT_FLOAT_EQ(anim.getFloat("Unset"), -3.5f);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(AnimationFixture, UnknownParameterIsIgnoredAndLoggedOncePerName) {
    Animator& anim = build(menuLike());
    // Three writes and the read below all use the same unknown name, and together may add only one
    // log line.
    for (int i = 0; i < 3; ++i)
        anim.setBool("NoSuchFlag", true);
    EXPECT_FALSE(anim.getBool("NoSuchFlag")) << "setting creates nothing";
    // A name counts only for the kind it was declared with, so this write must neither change the
    // bool nor pass silently.
    anim.setFloat("ShopBool", 1.0f); // a bool's name is no float
    EXPECT_FALSE(anim.getBool("ShopBool"));
    anim.setBool("Fade", true); // nor a float's name a bool
    EXPECT_FLOAT_EQ(anim.getFloat("Fade"), 2.0f);
    EXPECT_FLOAT_EQ(anim.getFloat("Missing"), 0.0f);

    // One line for each wrong pairing of kind and name, in order of first use. The reads that use
    // the right kind add none.
    ASSERT_EQ(logLines().size(), 4u);
    EXPECT_NE(logLines()[0].find("bool parameter \"NoSuchFlag\""), std::string::npos);
    EXPECT_NE(logLines()[0].find("Thrower"), std::string::npos) << "names the object";
    EXPECT_NE(logLines()[1].find("float parameter \"ShopBool\""), std::string::npos);
    EXPECT_NE(logLines()[2].find("bool parameter \"Fade\""), std::string::npos);
    EXPECT_NE(logLines()[3].find("float parameter \"Missing\""), std::string::npos);
}

TEST(AnimationDefinition, FaultsThatWouldBreakPlaybackAreFound) {
    // The unspoiled definition has to be free of faults, or a case could pass on a fault it did
    // not cause.
    EXPECT_EQ(findDefinitionFaults(menuLike()), "");
    // NaN compares false with everything, so a check such as length <= 0 would let it through.
    const float nan = std::nanf("");
    const struct {
        // A fragment to look for in the report, not the whole text, because one change can cause
        // several faults: renaming "Shop" to "Menu" also leaves the transitions pointing at a
        // missing state.
        const char* fault;
        std::function<void(AnimatorDefinition&)> breakIt;
    } cases[] = {
        {"there is no state",
         [](AnimatorDefinition& d) {
             // The transitions go too, since they would otherwise name states that no longer
             // exist.
             d.states.clear();
             d.transitions.clear();
         }},
        {"state \"Menu\" is declared twice", [](AnimatorDefinition& d) { d.states[1].name = "Menu"; }},
        {"a state has no name", [](AnimatorDefinition& d) { d.states[0].name = ""; }},
        {"clip length must be above 0", [](AnimatorDefinition& d) { d.states[0].clip.length = 0.0f; }},
        {"clip length must be above 0", [=](AnimatorDefinition& d) { d.states[0].clip.length = nan; }},
        {"\"Shown\" lies outside the clip",
         [](AnimatorDefinition& d) { d.states[1].clip.events[0].time = 0.6f; }},
        {"\"Shown\" lies outside the clip",
         [](AnimatorDefinition& d) { d.states[1].clip.events[0].time = -0.1f; }},
        {"an event names no operation",
         [](AnimatorDefinition& d) { d.states[1].clip.events[0].operation = ""; }},
        {"rate parameter \"ShopBool\" is no float",
         [](AnimatorDefinition& d) { d.states[1].speedParameter = "ShopBool"; }},
        {"rate is not a number", [=](AnimatorDefinition& d) { d.states[1].speed = nan; }},
        {"no state \"Ghost\"", [](AnimatorDefinition& d) { d.transitions[0].to = "Ghost"; }},
        {"no state \"Ghost\"", [](AnimatorDefinition& d) { d.transitions[0].from = "Ghost"; }},
        {"\"Fade\", which is no bool parameter",
         [](AnimatorDefinition& d) { d.transitions[0].conditions[0].parameter = "Fade"; }},
        {"\"ShopBool\", which is no float parameter",
         [](AnimatorDefinition& d) { d.transitions[0].conditions[0].kind = Kind::FloatAbove; }},
        {"threshold of \"Fade\" is not a number",
         [=](AnimatorDefinition& d) {
             // "Fade" is a float and suits this kind of condition, so the threshold is the only
             // thing wrong.
             d.transitions[0].conditions = {{Kind::FloatBelow, "Fade", nan}};
         }},
        {"parameter \"Fade\" is declared twice",
         [](AnimatorDefinition& d) { d.boolParameters.push_back("Fade"); }},
        {"default given for \"Nope\"",
         [](AnimatorDefinition& d) {
             d.floatDefaults.push_back({"Nope", 1.0f});
         }},
        {"overall playback rate is not a number", [=](AnimatorDefinition& d) { d.speed = nan; }},
    };
    for (const auto& c : cases) {
        AnimatorDefinition broken = menuLike();
        c.breakIt(broken);
        const std::string faults = findDefinitionFaults(broken);
        EXPECT_NE(faults.find(c.fault), std::string::npos) << "expected \"" << c.fault << "\" in:\n"
                                                           << faults;
        World world;
        // The same faults must also stop the controller from being created, so a broken definition
        // never gets as far as playback.
        EXPECT_THROW(world.addComponent<Animator>(world.createObject("o"),
                                                  std::make_shared<AnimatorDefinition>(broken)),
                     std::invalid_argument);
    }
    World world;
    // A missing definition is refused with the same exception as a faulty one.
    EXPECT_THROW(world.addComponent<Animator>(world.createObject("o"), nullptr), std::invalid_argument);
}

TEST_F(AnimationFixture, CopyKeepsDefinitionParametersAndRateButStartsAfresh) {
    Animator& anim = build(menuLike());
    anim.setSpeed(1.5f);
    anim.setBool("PlayBool", true);
    // Differs from the default of 2, so the value found in the copy can only come from this
    // controller's current parameters.
    anim.setFloat("Fade", 4.0f);
    anim.setBool("ShopBool", true);
    // Frame 1 enters "Menu" and frame 2 moves to "Shop", so the original is away from its entry
    // state when it is copied.
    frames(3);
    ASSERT_EQ(anim.currentState(), "Shop");

    GameObject& copyObject = world.instantiate(object, nullptr);
    Animator* copy = copyObject.getComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    // Compares addresses: both controllers share one definition instead of holding equal ones.
    EXPECT_EQ(&copy->definition(), &anim.definition());
    EXPECT_EQ(copy->currentState(), "Menu");
    EXPECT_TRUE(copy->getBool("PlayBool"));
    EXPECT_FLOAT_EQ(copy->getFloat("Fade"), 4.0f);
    EXPECT_FLOAT_EQ(copy->speed(), 1.5f);
    // "ShopBool" was copied as true, so the way to "Shop" is open at once, but the copy's first
    // frame only enters "Menu" and takes no transition.
    frames(1);
    EXPECT_EQ(copy->currentState(), "Menu") << "the copy enters its entry state first";
    frames(1);
    EXPECT_EQ(copy->currentState(), "Shop") << "and is advanced by the world like any other";
}
