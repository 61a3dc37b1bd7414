#include "mainwindow/RememberedPlaces.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// A list of items as the pages are kept: added at the end, removed anywhere. Counts the items
// looked at, which is what a search costs.
struct Items {
    QList<int> list;
    RememberedPlaces<int> places;
    mutable int looked = 0;

    void add(int item)
    {
        list << item;
        places.remember(item, int(list.size()) - 1);
    }
    void remove(int item)
    {
        places.forget(item);
        list.removeOne(item);
    }
    int find(int item) const
    {
        return places.find(item, int(list.size()), [this](int i) {
            ++looked;
            return list[i];
        });
    }
};

}  // namespace

TEST(RememberedPlaces, FindsEachItemWithOneLookInAListThatOnlyGrew)
{
    Items items;
    for (int i = 0; i < 5000; ++i)
        items.add(i * 10);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(items.find(i * 10), i);
    EXPECT_EQ(items.looked, 5000);
}

TEST(RememberedPlaces, FollowsItemsThatMovedDownWhenOthersWent)
{
    Items items;
    for (int i = 0; i < 100; ++i)
        items.add(i);
    // Closing from the end, as Close All does: every item left is found at once.
    for (int last = 99; last >= 50; --last) {
        items.remove(last);
        items.looked = 0;
        ASSERT_EQ(items.find(last - 1), last - 1);
        ASSERT_EQ(items.looked, 1);
    }
    // Closing the first: each later item is one place down, found from its old place.
    items.remove(0);
    for (int i = 1; i < 50; ++i) {
        items.looked = 0;
        ASSERT_EQ(items.find(i), i - 1);
        ASSERT_LE(items.looked, 2);
    }
    // Closing the first again and again, as closing all other pages does: the first is found at once.
    for (int first = 1; first < 40; ++first) {
        items.remove(first);
        items.looked = 0;
        ASSERT_EQ(items.find(first + 1), 0);
        ASSERT_LE(items.looked, 3);
    }
    // Closing in the middle, then adding: both found where they are.
    items.remove(45);
    items.add(500);
    EXPECT_EQ(items.find(46), 5);
    EXPECT_EQ(items.find(500), 9);
    EXPECT_EQ(items.find(49), 8);
}

TEST(RememberedPlaces, AnItemGoneOrNeverThereIsNotFound)
{
    Items items;
    for (int i = 0; i < 3; ++i)
        items.add(i);
    items.remove(1);
    EXPECT_EQ(items.find(1), -1);
    EXPECT_EQ(items.find(7), -1);
    EXPECT_EQ(items.find(2), 1);
    // Never remembered, yet in the list (added behind its back): found by the search.
    items.list << 9;
    EXPECT_EQ(items.find(9), 2);
    // Removed behind its back: the stale place is not trusted.
    items.list.removeLast();
    EXPECT_EQ(items.find(9), -1);
    items.list.clear();
    EXPECT_EQ(items.find(0), -1);
}
