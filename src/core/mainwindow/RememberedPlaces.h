#pragma once
// Where each item of a list stood when last found, for a list that grows at its end and loses
// items anywhere (the pages and their tabs): finding an item costs the same however long the
// list is. A remembered place is checked before it is trusted; an item that moved (items before
// it went) is looked for below its old place, where it went, and remembered again.
#include <QHash>

template <typename Item> class RememberedPlaces {
public:
    // The place of `item` in a list of `count` items, `at(i)` being the item at place i; -1 when absent.
    template <typename At> int find(Item item, int count, At at) const
    {
        const auto known = places.constFind(item);
        int below = count;  // where it can be: below its remembered place, or anywhere
        if (known != places.cend() && *known < count) {
            if (at(*known) == item)
                return *known;
            below = *known;
        }
        // From both ends: an item moved down by a few (pages after it went) or by many (pages
        // before it went, as closing all others does from the first) is found at once.
        for (int high = below - 1, low = 0; low <= high; --high, ++low) {
            if (at(high) == item)
                return places[item] = high;
            if (low != high && at(low) == item)
                return places[item] = low;
        }
        for (int i = below + 1; i < count; ++i)  // never remembered there
            if (at(i) == item)
                return places[item] = i;
        places.remove(item);
        return -1;
    }
    void remember(Item item, int place) { places[item] = place; }
    void forget(Item item) { places.remove(item); }

private:
    mutable QHash<Item, int> places;
};
