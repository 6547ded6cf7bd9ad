#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ComponentCast.h"

using namespace vk;

namespace {

// A second base puts the interface away from the component's start, so a cast moves the pointer.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};

template <int N>
struct Plain : Component {};

template <int N>
struct WithTag : Tagged, Component {
    WithTag() { tag = N; }
};

template <int... N>
std::vector<std::shared_ptr<Component>> MakeKinds(std::integer_sequence<int, N...>) {
    std::vector<std::shared_ptr<Component>> out;
    (out.push_back(std::make_shared<Plain<N>>()), ...);
    (out.push_back(std::make_shared<WithTag<N>>()), ...);
    return out;
}

}  // namespace

// More concrete types than the table starts with, asked in turn and again from what it kept:
// every answer, hit or miss, is the one dynamic_cast gives.
TEST(ComponentCast, AnswersAsDynamicCastForManyTypesAsked) {
    const auto kinds = MakeKinds(std::make_integer_sequence<int, 40>{});
    for (int round = 0; round < 2; ++round)
        for (const auto& c : kinds) {
            Tagged* want = dynamic_cast<Tagged*>(c.get());
            Tagged* got = ComponentCast<Tagged>(c.get());
            const auto& object = *c;  // clang warns of typeid over an expression that calls
            ASSERT_EQ(got, want) << "round " << round << ", " << typeid(object).name();
            if (want) {
                EXPECT_NE(static_cast<void*>(got), static_cast<void*>(c.get()));
            }
            EXPECT_EQ(ComponentCast<WithTag<7>>(c.get()), dynamic_cast<WithTag<7>*>(c.get()));
            EXPECT_EQ(ComponentCast<Plain<39>>(c.get()), dynamic_cast<Plain<39>*>(c.get()));
        }
    EXPECT_EQ(ComponentCast<Tagged>(static_cast<Component*>(nullptr)), nullptr);
}
