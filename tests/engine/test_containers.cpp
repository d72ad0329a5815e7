// Engine containers retain what they hold and release it when they let go.
#include <gtest/gtest.h>

#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/value.h"

namespace engine {
namespace {

class ContainersTest : public ::testing::Test {
protected:
    // Releases what a test left in the pool, so that leftovers do not shift the live object counts
    // the next test starts from.
    void TearDown() override { AutoreleasePool::current().drain(); }
};

TEST_F(ContainersTest, ArrayKeepsOrderAndOwnsItsElements) {
    const std::size_t before = Ref::liveObjectCount();
    RefPtr<Array> array = Array::create();
    for (int i = 0; i < 4; ++i) array->addObject(Integer::create(i));
    array->insertObject(Integer::create(9), 1);
    // After the drain only the array holds the elements, so the reads below prove that it retained
    // them.
    AutoreleasePool::current().drain();
    ASSERT_EQ(array->count(), 5u);
    EXPECT_EQ(static_cast<Integer*>(array->objectAtIndex(1))->getValue(), 9);
    // The order is now 0, 9, 1, 2, 3, so this is the element holding 1. The array has the only
    // reference to it, so the pointer must not be used after removeObject().
    Ref* third = array->objectAtIndex(2);
    EXPECT_EQ(array->indexOfObject(third), 2);
    array->removeObject(third);
    array->removeLastObject();
    EXPECT_FALSE(array->containsObject(array->objectAtIndex(5)));  // out of range: null
    EXPECT_EQ(array->count(), 3u);
    array.reset();
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(ContainersTest, DictionaryReplacesUnderAKeyAndKeepsKeyOrder) {
    const std::size_t before = Ref::liveObjectCount();
    RefPtr<Dictionary> names = Dictionary::create();
    names->setObject(StringValue::create("Ann"), "7");
    names->setObject(StringValue::create("Bob"), "3");
    // Replaces "Ann" but keeps the key's first place: the order is that of first insertion, not
    // sorted, so "7" stays ahead of "3".
    names->setObject(StringValue::create("Cyd"), "7");
    AutoreleasePool::current().drain();
    EXPECT_EQ(names->count(), 2u);
    EXPECT_EQ(static_cast<StringValue*>(names->objectForKey("7"))->getString(), "Cyd");
    EXPECT_EQ(names->allKeys(), (std::vector<std::string>{"7", "3"}));
    EXPECT_EQ(names->objectForKey("missing"), nullptr);
    names->removeObjectForKey("7");
    EXPECT_EQ(names->allKeys(), std::vector<std::string>{"3"});
    // Releases the dictionary and its last value. The count matches only if the replaced and
    // removed values were released too.
    names.reset();
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(ContainersTest, StringValueReadsNumbersLikeTheStoreWritesThem) {
    EXPECT_EQ(StringValue::create("1500")->intValue(), 1500);
    EXPECT_EQ(StringValue::create("-3")->intValue(), -3);
    EXPECT_EQ(StringValue::create("")->intValue(), 0);
    // Reading stops at the first character that is not part of a number, and a string with no
    // digits gives 0.
    EXPECT_EQ(StringValue::create("12abc")->intValue(), 12);
    EXPECT_FLOAT_EQ(StringValue::create("0.25")->floatValue(), 0.25f);
    EXPECT_EQ(StringValue::createWithFormat("%d", 42)->getString(), "42");
    EXPECT_FALSE(StringValue::create("0")->boolValue());
    EXPECT_TRUE(StringValue::create("1")->boolValue());
}

}  // namespace
}  // namespace engine
