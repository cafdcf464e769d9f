// The title bar a window manager draws for a top-level window: Qt writes the
// window's Motif hints and type from its flags, and for the window manager
// that reads no hints for the minimise and maximise buttons the window is
// typed on each show, before the window manager takes it in.

#include <QtGui/qguiapplication_platform.h>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "layer.h"

namespace ui::qt {

void X11TypeTitleBar(void* display, unsigned long window, bool buttonless);  // x11windows.cpp

namespace {

class TitleButtonsKeeper : public QObject {
  public:
    explicit TitleButtonsKeeper(QWidget* window) : QObject(window) {
        setObjectName(QStringLiteral("dpxBotonesTitulo"));
        window->installEventFilter(this);
    }

  protected:
    // A widget hears Show before its window is mapped.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent()) return false;
        auto* w = static_cast<QWidget*>(watched);
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !w->isWindow()) return false;
        const Qt::WindowFlags flags = w->windowFlags();
        const bool buttonless = (flags & Qt::WindowTitleHint) && !(flags & Qt::FramelessWindowHint) &&
                                !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        X11TypeTitleBar(x11->display(), static_cast<unsigned long>(w->winId()), buttonless);
        return false;
    }
};

}  // namespace

namespace detail {

void KeepTitleButtons(QWidget* window) {
    // (The keeper has no meta-object of its own: it is found by its name.)
    if (!window->findChild<QObject*>(QStringLiteral("dpxBotonesTitulo"), Qt::FindDirectChildrenOnly))
        new TitleButtonsKeeper(window);
}

}  // namespace detail

}  // namespace ui::qt
