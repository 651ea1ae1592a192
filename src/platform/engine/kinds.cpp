/*
 * Keeps the tree of kinds, each stored at the index that is its id. Declaring looks up the parent
 * at once, while further groups and contact groups stay names until finalize resolves them, so
 * those may name kinds declared later. Mistakes in declarations are gathered as texts and handed
 * back by finalize, whereas require stops the program on an unknown name.
 */
#include "platform/engine/kinds.h"

#include "platform/engine/entity.h"
#include "platform/engine/fault.h"

namespace bs {

KindId KindRegistry::group(const std::string& name, const std::string& parent) {
    return declare(name, parent, nullptr, {});
}

KindId KindRegistry::declare(const std::string& name, const std::string& parent,
                             std::function<std::unique_ptr<Entity>()> make, KindOptions options) {
    KindInfo info;
    info.name = name;
    info.id = static_cast<KindId>(kinds_.size());
    // Looked up before this kind is entered, so a parent has a smaller id than its child and each
    // walk up the parents ends.
    info.parent = parent.empty() ? kNoKind : id(parent);
    if (!parent.empty() && info.parent == kNoKind)
        problems_.push_back("kind '" + name + "': no parent kind '" + parent +
                            "' declared before it");
    info.make = std::move(make);
    info.options = std::move(options);
    // The first bearer keeps the name; a second still gets an entry of its own, so ids and indexes
    // stay in step.
    if (!byName_.emplace(name, info.id).second)
        problems_.push_back("kind '" + name + "' is declared twice");
    kinds_.push_back(std::move(info));
    return kinds_.back().id;
}

KindId KindRegistry::id(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? kNoKind : it->second;
}

KindId KindRegistry::require(std::string_view name) const {
    const KindId k = id(name);
    if (k == kNoKind) codeFault("no kind is named '" + std::string(name) + "'");
    return k;
}

bool KindRegistry::isAByParents(KindId kind, KindId group) const {
    for (KindId k = kind; k != kNoKind; k = kinds_[k].parent)
        if (k == group) return true;
    return false;
}

std::vector<std::string> KindRegistry::finalize() {
    std::vector<std::string> problems = problems_;
    const int n = size();
    tabled_ = n;
    isA_.assign(static_cast<size_t>(n) * n, 0);
    // Row k, column a: with 5 kinds, kind 2 under kind 1 is cell 2 * 5 + 1 = 11.
    auto isA = [&](KindId k, KindId a) -> uint8_t& { return isA_[static_cast<size_t>(k) * n + a]; };
    for (auto& k : kinds_) k.descendants.clear();
    for (KindId k = 0; k < n; ++k) {
        std::vector<KindId> lines = {k};
        for (const auto& g : kinds_[k].options.groups) {
            KindId gid = id(g);
            if (gid == kNoKind)
                problems.push_back("kind '" + kinds_[k].name + "': no further group '" + g + "'");
            else
                lines.push_back(gid);
        }
        for (KindId start : lines) {
            for (KindId a = start; a != kNoKind; a = kinds_[a].parent) {
                // Two lines can meet in a shared ancestor; the mark keeps k from being listed
                // there twice.
                if (isA(k, a)) continue;
                isA(k, a) = 1;
                kinds_[a].descendants.push_back(k);
            }
        }
    }
    for (auto& k : kinds_) {
        k.contacts.clear();
        for (const auto& c : k.options.contacts) {
            KindId g = id(c);
            if (g == kNoKind)
                problems.push_back("kind '" + k.name + "': no contact group '" + c + "'");
            else
                k.contacts.push_back(g);
        }
    }
    return problems;
}

}  // namespace bs
