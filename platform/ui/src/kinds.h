#pragma once
// Which control stands for which widget class, and the copies of a control
// array's element that Load makes.

#include <QObject>

#include <memory>
#include <string>
#include <string_view>

#include "ui/qt/control.h"

class QWidget;

namespace ui::qt {

struct Kind {
    bool wraps = false;     // the widget is a control of its form
    bool container = false; // the widgets inside it are controls of the form too
};
Kind KindOf(QWidget* widget);

// The control of a widget or menu action; null when the class is none of
// the layer's.
std::shared_ptr<Control> MakeControl(Host& host, QObject* object, std::string name, int32_t index,
                                     bool designTime);

// "opt_1" is element 1 of the control array "opt": the name and the index,
// or false for a plain name.
bool SplitArrayName(const std::string& objectName, std::string& name, int32_t& index);

// The key under which handlers of a control's event are kept.
std::string HandlerKey(std::string_view control, std::string_view event);

// A new widget of the model's class beside it, with its properties; null when
// the class cannot be copied.
QObject* CloneWidget(QObject* model);
// What the control keeps beside its widget (MaxLength of a text box, the
// caption of a label) copied to the new element.
void CopyControlState(Control& from, Control& to);

}  // namespace ui::qt
