#pragma once
// The kind tree. Every entity has one kind; a kind may have a parent, and a test
// against a group (`wall`, `water`, `mob`, ...) includes every kind below it.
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

class KindRegistry {
public:
    // A pure group, or a group below another.
    KindId group(const std::string& name, const std::string& parent = "");
    template <class T>
    KindId add(const std::string& name, const std::string& parent = "", KindOptions options = {}) {
        return declare(
            name, parent, [] { return std::unique_ptr<Entity>(new T()); }, std::move(options));
    }
    KindId declare(const std::string& name, const std::string& parent,
                   std::function<std::unique_ptr<Entity>()> make, KindOptions options);

    KindId id(std::string_view name) const;  // kNoKind when unknown
    const KindInfo& info(KindId id) const { return kinds_[id]; }
    int size() const { return static_cast<int>(kinds_.size()); }
    bool isA(KindId kind, KindId group) const;
    const std::vector<KindId>& descendants(KindId group) const { return kinds_[group].descendants; }
    // Resolves contact names; called once all kinds are declared. Unknown names
    // are reported by returning them.
    std::vector<std::string> finalize();

private:
    std::vector<KindInfo> kinds_;
    std::unordered_map<std::string, KindId> byName_;
    std::vector<std::vector<bool>> isA_;  // [kind][group]
};

}  // namespace bs
