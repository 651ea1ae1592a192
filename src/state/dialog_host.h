#pragma once
// The one open dialog of the running scene. Every question the game asks goes
// through the host: an opener asks, and the host makes the dialog only when none is
// open, so two dialogs never stack. The shell's buttons ask the host whether a
// dialog is open before they take a tap, instead of each looking for one itself.
#include <functional>
#include <string>

#include "platform/engine/entity.h"

namespace bs {

class Scene;

// What an opener hands to the dialog.
struct DialogRequest {
    int code = 0;
    bool notice = false;           // the one-button notice instead of the yes/no dialog
    int load = 0;                  // the stage number or map slot of codes 1 and 2
    std::string destination = {};  // where "예" of code 7 leads
    // The opener's own part of "예", run where that answer's order puts it: the
    // map list's new row (code 6), the editor's save (code 11).
    std::function<void()> onYes = {};
};

class DialogHost {
public:
    // Opens a yes/no dialog (kind `pop`) or a notice (`pop3`) at the camera's
    // centre. False, and nothing happens, while a dialog is already open.
    bool open(Scene& scene, DialogRequest request);
    bool isOpen(const Scene& scene) const;
    // The request of the open dialog; only meaningful while isOpen().
    const DialogRequest& request() const { return request_; }
    // Whether the open dialog's box covers the scene point: a touch there belongs
    // to the dialog, and nothing under it may take it.
    bool covers(const Scene& scene, double x, double y) const;
    // Removes every dialog and every answer button.
    void close(Scene& scene);

private:
    EntityRef open_;
    DialogRequest request_;
};

}  // namespace bs
