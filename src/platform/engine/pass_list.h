#pragma once
// A dense list of entities in creation order for one of the tick's passes (the
// active entities, those with a running timer). Members join at the end when
// made, or anywhere when reactivated; they leave lazily, by prune(). A pass visits
// every member it still wants once, in creation order, even when members join
// while it runs; members made during the pass are left for the next one.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/entity.h"

namespace bs {

class PassList {
public:
    // `listed` is the member flag that says an entity is in this list.
    explicit PassList(bool Entity::*listed) : listed_(listed) {}

    // Adds `e` unless it is listed already.
    void add(Entity* e) {
        if (e->*listed_) return;
        e->*listed_ = true;
        if (!items_.empty() && items_.back()->serial() > e->serial()) {
            unsorted_ = true;
            ++reorders_;
        }
        items_.push_back(e);
    }

    // Calls fn(e) for each member made no later than serial `newest` (the newest
    // entity when the pass began) for which wanted(e) holds when it is reached.
    template <class Wanted, class Fn>
    void visit(uint64_t newest, Wanted&& wanted, Fn&& fn) {
        sort();
        uint64_t seen = reorders_, last = 0;
        for (std::size_t i = 0;;) {
            if (reorders_ != seen) {
                // A member joined out of order: find our place again by creation order.
                sort();
                seen = reorders_;
                i = std::upper_bound(items_.begin(), items_.end(), last,
                                     [](uint64_t s, const Entity* e) { return s < e->serial(); }) -
                    items_.begin();
            }
            if (i >= items_.size()) return;
            Entity* e = items_[i++];
            if (e->serial() > newest) return;
            last = e->serial();
            if (wanted(e)) fn(e);
        }
    }

    // Drops every member for which keep(e) is false.
    template <class Keep>
    void prune(Keep&& keep) {
        std::erase_if(items_, [&](Entity* e) {
            if (keep(e)) return false;
            e->*listed_ = false;
            return true;
        });
    }

    // The members in creation order, stale ones included.
    const std::vector<Entity*>& items() const {
        sort();
        return items_;
    }
    std::size_t size() const { return items_.size(); }

private:
    void sort() const {
        if (!unsorted_) return;
        unsorted_ = false;
        std::sort(items_.begin(), items_.end(),
                  [](const Entity* a, const Entity* b) { return a->serial() < b->serial(); });
    }

    bool Entity::*listed_;
    mutable std::vector<Entity*> items_;
    mutable bool unsorted_ = false;
    uint64_t reorders_ = 0;
};

}  // namespace bs
