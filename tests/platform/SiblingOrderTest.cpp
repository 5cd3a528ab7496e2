// Moving children to the front: several at once lands them where moving each in turn would.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

std::vector<std::string> childNames(const platform::Transform& parent) {
    std::vector<std::string> names;
    for (const platform::Transform* child : parent.children())
        names.push_back(child->gameObject().name());
    return names;
}

TEST(SiblingOrder, TheLastChildrenMovedAtOnceLandAsIfMovedFirstOneByOne) {
    // 0 moves nothing, and 9 asks for more than the five children there are and counts as all of
    // them.
    for (const int count : {0, 1, 3, 5, 9}) {
        SCOPED_TRACE(count);
        platform::World once, oneByOne;
        platform::GameObject& parentOnce = once.createObject("list");
        platform::GameObject& parentEach = oneByOne.createObject("list");
        for (int i = 0; i < 5; ++i) {
            once.createObject("row" + std::to_string(i), &parentOnce);
            oneByOne.createObject("row" + std::to_string(i), &parentEach);
        }
        parentOnce.transform().setLastChildrenAsFirstSiblings(count);
        const int moved = std::min(count, 5);
        // The pointers are copied first, because each move reorders the list of children and would
        // upset a walk over it. Moving in this order reverses them: for a count of 3, row2, row3
        // and row4 go to the front in turn and leave row4, row3, row2, row0, row1.
        std::vector<platform::Transform*> last(parentEach.transform().children().end() - moved,
                                               parentEach.transform().children().end());
        for (platform::Transform* child : last)
            child->setAsFirstSibling();
        EXPECT_EQ(childNames(parentOnce.transform()), childNames(parentEach.transform()));
    }
}

} // namespace
