#pragma once
// Where each item of a list stood when last found, for a list that grows at its end and loses
// items anywhere (the pages and their tabs): finding an item costs the same however long the
// list is. A remembered place is checked before it is trusted; an item that moved (items before
// it went) is looked for from its old place down, where it went, and remembered again.
#include <QHash>

#include <algorithm>

template <typename Item> class RememberedPlaces {
public:
    // The place of `item` in a list of `count` items, `at(i)` being the item at place i; -1 when absent.
    template <typename At> int find(Item item, int count, At at) const
    {
        const auto known = places.constFind(item);
        const int from = known == places.cend() ? count - 1 : std::min(*known, count - 1);
        if (known != places.cend() && from == *known && at(from) == item)
            return from;
        for (int i = from; i >= 0; --i)
            if (at(i) == item)
                return places[item] = i;
        for (int i = count - 1; i > from; --i)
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
