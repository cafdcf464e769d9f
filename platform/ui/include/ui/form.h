#pragma once
// A form as the system's code without windows reaches it. A form is itself
// a control (members by name: Caption, Left, Top, Width, Height in twips as
// the outer size of the window, ScaleWidth, ScaleHeight, Visible, Enabled,
// Tag, WindowState, MDIChild, KeyPreview, BackColor, hWnd, and whatever
// members its behaviour class declares, such as F_LISTA.strTitulo), and it
// holds its controls in the order of its layout file, menus last.
//
// Life of a form: created (fields at their values, no window), loaded (the
// window and its controls exist; Load ran), shown, unloaded (QueryUnload
// and Unload ran and allowed it; the window is gone, the object and its
// fields stay until their last holder lets go). Showing an unloaded form
// loads it again. Forms are held by FormRef (see ui/registry.h for creating
// them by name); the layer never destroys a form while one of its handlers
// or its modal wait is running: the last release is then carried out when
// the handler returns.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

using FormRef = std::shared_ptr<Form>;

// Show's style and the modes QueryUnload receives.
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;
inline constexpr int vbFormControlMenu = 0;  // the close box
inline constexpr int vbFormCode = 1;         // Unload from code
inline constexpr int vbAppWindows = 2;
inline constexpr int vbAppTaskManager = 3;
inline constexpr int vbFormMDIForm = 4;  // the frame of an MDI child is closing

class Form : public Control {
  public:
    // The form's controls in the order of its layout file (each array element
    // on its own), menus after the other controls, elements loaded at run time
    // at the end. Empty while the form is not loaded.
    virtual std::vector<ControlRef> Controls() = 0;
    // The control of that name (error 730 when there is none, 343 when the
    // name is a control array) and the element of an array (340 when the
    // element does not exist, 343 when the name is no array). Asking a form
    // that is not loaded loads it, as the original runtime did.
    virtual ControlRef Control(std::string_view name) = 0;
    virtual ControlRef Control(std::string_view name, int32_t index) = 0;
    // Whether the control, or the array element, is there (never raises).
    virtual bool HasControl(std::string_view name, int32_t index = -1) = 0;

    // Load: builds the window and raises Load (nothing when loaded).
    virtual void Load() = 0;
    virtual bool Loaded() const = 0;
    // Show(vbModal) waits until the form is hidden or unloaded.
    virtual void Show(int style = vbModeless) = 0;
    virtual void Hide() = 0;
    // Unload from code: QueryUnload and Unload may cancel; answers whether
    // the form was unloaded.
    virtual bool Unload() = 0;

    // Load ctl(index) / Unload ctl(index): a new element of a control array,
    // a copy of its lowest element, hidden (error 360 when it exists); only
    // elements loaded at run time can be removed (error 362).
    virtual ControlRef LoadElement(std::string_view arrayName, int32_t index) = 0;
    virtual void UnloadElement(std::string_view arrayName, int32_t index) = 0;

    // Handlers of a control's events by the control's name: for an array
    // every element, also those loaded later, raises them with its index.
    // Events are named as the original's ("Click", "DblClick", "Change",
    // "GotFocus", "LostFocus", "KeyDown", "KeyPress", "KeyUp", and a user
    // control's own, such as "Cambio"). The form's own events use the name
    // of the form or "Form" as control name ("Load", "Resize", "Activate",
    // "QueryUnload", "Unload", "KeyDown", "KeyPress", "KeyUp").
    virtual void On(std::string_view control, std::string_view event, EventHandler handler) = 0;
};

}  // namespace ui
