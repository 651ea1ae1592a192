#pragma once
// The answer of a scene query: entities in creation order, in a list the game
// lends for as long as the answer is held and takes back afterwards. The lists are
// kept from scene to scene, so a rule that asks the same question every tick asks
// the heap nothing once its list has grown to fit.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace bs {

class Entity;

// The lists lent out. Answers held at the same time (a handler asking while
// another answer is walked, two answers side by side) each have their own list,
// whatever order they are given back in; a list never moves while it is lent.
class ListPool {
public:
    struct Slot {
        std::vector<Entity*> items;
        bool lent = false;
    };
    // A list not lent out, emptied.
    Slot* lend() {
        for (Slot& s : slots_) {
            if (s.lent) continue;
            s.lent = true;
            s.items.clear();
            return &s;
        }
        Slot& s = slots_.emplace_back();
        s.lent = true;
        return &s;
    }
    static void giveBack(Slot* s) { s->lent = false; }
    std::size_t size() const { return slots_.size(); }

private:
    std::deque<Slot> slots_;
};

class EntityList {
public:
    using value_type = Entity*;
    using iterator = std::vector<Entity*>::const_iterator;
    using const_iterator = iterator;

    explicit EntityList(ListPool& pool) : slot_(pool.lend()) {}
    EntityList(EntityList&& o) noexcept : slot_(std::exchange(o.slot_, nullptr)) {}
    EntityList& operator=(EntityList&& o) noexcept {
        if (this != &o) {
            release();
            slot_ = std::exchange(o.slot_, nullptr);
        }
        return *this;
    }
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;
    ~EntityList() { release(); }

    // The entities themselves, to walk, filter or reorder in place.
    std::vector<Entity*>& items() { return slot_->items; }
    const std::vector<Entity*>& items() const { return slot_->items; }
    iterator begin() const { return items().begin(); }
    iterator end() const { return items().end(); }
    std::size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    Entity* front() const { return items().front(); }
    Entity* back() const { return items().back(); }
    Entity* operator[](std::size_t i) const { return items()[i]; }
    // A copy of one's own, for an answer kept past the moment (this one allocates).
    operator std::vector<Entity*>() const { return items(); }
    friend bool operator==(const EntityList& a, const std::vector<Entity*>& b) {
        return a.items() == b;
    }

private:
    void release() {
        if (slot_) ListPool::giveBack(slot_);
        slot_ = nullptr;
    }
    ListPool::Slot* slot_;
};

}  // namespace bs
