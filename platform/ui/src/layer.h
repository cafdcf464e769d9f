#pragma once
// State the parts of the windows layer share inside the library.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "ui/app.h"
#include "ui/qt/form.h"

class QWidget;

namespace ui::qt::detail {

struct LayerState {
    std::vector<std::shared_ptr<Form>> loaded;  // the loaded forms, in load order
    ModalRunner modalRunner;
    EventTap eventTap;
    int modalLoops = 0;
    int mousePointer = 0;
    bool overrideCursor = false;
    bool installed = false;
    bool scenarioAborted = false;  // a handler let a ScenarioAbort through
    bool programLoop = false;      // RunProgram's loop is running
    QPointer<QObject> router;
};
LayerState& State();

// The form whose window holds the widget (the innermost, for the child
// windows of an MDI frame), or null.
Form* FormOfWidget(const QObject* object);
// The controls that hold a widget, the innermost first (a control a user
// control is made of, then the user control).
std::vector<Control*> ControlChain(const QObject* object);
// Makes sure the routing of keys, mouse clicks and focus changes is there.
void EnsureRouter();
// Has the window manager draw on a top-level window only the title buttons
// its flags allow, also the one that reads no hints for the minimise and
// maximise buttons (titlebar.cpp).
void KeepTitleButtons(QWidget* window);

// Left, Top, Width and Height (Single twips) and Move(left[, top[, width[,
// height]]]) of a control or a form: a side set, or left out of Move, keeps
// the others as `current` (0 left, 1 top, 2 width, 3 height) gives them.
void DeclarePlacement(Members& m, std::function<void(double, double, double, double)> move,
                      std::function<double(int)> current);

// Texts between the system (UTF-8 std::string) and Qt.
inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string S(const QString& s) {
    return s.toStdString();
}
// CR LF and lone CR or LF of the system's texts to the line feeds of Qt.
inline QString ToQtLines(const std::string& text) {
    QString s = Q(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

}  // namespace ui::qt::detail
