/*
 * Keeps a reference to the dialog entity rather than a pointer and looks it up in the scene at
 * each question, so a dialog that has vanished counts as closed.
 */
#include "state/dialog_host.h"

#include "platform/engine/scene.h"

namespace bs {

bool DialogHost::open(Scene& scene, DialogRequest request) {
    if (isOpen(scene)) return false;
    // Stored before the entity is created, so request() already answers for the new dialog while
    // create runs.
    request_ = std::move(request);
    const Camera& c = scene.camera;
    Entity* dialog = scene.create(request_.notice ? "pop3" : "pop", c.centerX(), c.centerY());
    // A failed creation leaves the reference empty, so isOpen stays false and a later open can try
    // again.
    open_ = dialog ? dialog->ref() : EntityRef{};
    return dialog != nullptr;
}

bool DialogHost::isOpen(const Scene& scene) const {
    // A scene change takes the dialog with it: its reference then finds nothing.
    return open_ && scene.find(open_) != nullptr;
}

bool DialogHost::covers(const Scene& scene, double x, double y) const {
    const Entity* dialog = open_ ? scene.find(open_) : nullptr;
    return dialog && dialog->box().contains(x, y);
}

void DialogHost::close(Scene& scene) {
    // Removal goes by kind, not through the reference; the stored request stays until the next
    // open.
    for (const char* kind : {"pop2", "pop", "pop3"}) scene.removeAll(kind);
    open_ = {};
}

}  // namespace bs
