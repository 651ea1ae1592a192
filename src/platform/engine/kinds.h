#pragma once
// The kind tree. Every entity has one kind; a kind may have a parent, and a test
// against a group (`wall`, `water`, `mob`, ...) includes every kind below it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bs {

class Entity;
using KindId = int;
constexpr KindId kNoKind = -1;
// Matches every kind in a query.
constexpr KindId kAnyKind = -2;

struct KindOptions {
    // Groups whose overlapping members this kind's onContact is called with, in
    // this order, every tick.
    std::vector<std::string> contacts = {};
    // The kind answers the device's Back key.
    bool back = false;
    // Further groups the kind belongs to besides its parent's line (a liquid that
    // looks like ground is in `water` and in `stuff`). Group tests include it in
    // them and in their ancestors; the parent test sees only its parent.
    std::vector<std::string> groups = {};
};

struct KindInfo {
    std::string name;
    KindId id = kNoKind;
    KindId parent = kNoKind;
    std::function<std::unique_ptr<Entity>()> make;  // empty for a pure group
    KindOptions options;
    std::vector<KindId> contacts;     // resolved from options.contacts
    std::vector<KindId> descendants;  // itself and every kind below it
};

// Kinds are declared once, at start-up, then finalized. A mistake in the
// declarations (a parent or contact group that no kind bears, a name declared
// twice) is a problem that finalize() reports, so that the game refuses to start
// instead of playing with a kind cut off from its group.
class KindRegistry {
public:
    // A pure group, or a group below another. A parent is declared before its kinds.
    KindId group(const std::string& name, const std::string& parent = "");
    template <class T>
    KindId add(const std::string& name, const std::string& parent = "", KindOptions options = {}) {
        T::keepRoomFor(sizeof(T));
        return declare(
            name, parent, [] { return std::unique_ptr<Entity>(new T()); }, std::move(options));
    }
    KindId declare(const std::string& name, const std::string& parent,
                   std::function<std::unique_ptr<Entity>()> make, KindOptions options);

    // A name read from a file (a stage layout, a custom map): kNoKind when no kind
    // bears it, for the reader to report.
    KindId id(std::string_view name) const;
    // A name the code itself spells: no kind bearing it is a fault of the code
    // (see platform/engine/fault.h).
    KindId require(std::string_view name) const;
    const KindInfo& info(KindId id) const { return kinds_[id]; }
    int size() const { return static_cast<int>(kinds_.size()); }
    bool isA(KindId kind, KindId group) const {
        if (group == kAnyKind) return kind >= 0;
        if (kind < 0 || group < 0) return false;
        // Every query asks this of every entity it looks at: a table once finalized.
        if (kind < tabled_ && group < tabled_)
            return isA_[static_cast<size_t>(kind) * static_cast<size_t>(tabled_) + group] != 0;
        return isAByParents(kind, group);
    }
    const std::vector<KindId>& descendants(KindId group) const { return kinds_[group].descendants; }
    // Resolves the contact groups and the tree; called once all kinds are declared.
    // Returns every problem of the declarations, one line each; empty when sound.
    std::vector<std::string> finalize();

private:
    std::vector<KindInfo> kinds_;
    std::unordered_map<std::string, KindId> byName_;
    bool isAByParents(KindId kind, KindId group) const;
    std::vector<uint8_t> isA_;  // [kind * tabled_ + group], the kinds finalized
    KindId tabled_ = 0;
    std::vector<std::string> problems_;  // found while declaring
};

}  // namespace bs
