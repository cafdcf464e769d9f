#pragma once
// Start-up of the windows layer in a program, and what the layer puts in
// place of the original's platform: the font map, colours, the message box
// presenter, the window query of the general library and the key sink of
// keybd_event.
//
//     int main(int argc, char** argv) {
//         ui::qt::Application app(argc, argv);   // before any form
//         ...
//         return app.exec();
//     }

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <string>

#include "rt/msgbox.h"

namespace ui::qt {

// Settings every program of the system shares, to be made before the Qt
// application object exists: logical resolution 96 dots per inch (so that
// 15 twips are one pixel and point sizes look as on the original screens).
void PrepareEnvironment();

// Puts the layer in place on a running QApplication: fonts (the font map
// and the default "MS Sans Serif" 8.25), the style, the routing of keys and
// focus to the forms, the key sink of win::keybd_event and the window query
// of win::TopLevelWindowOfProcess. With `presenter` the Qt message box
// presenter is installed too (the programs; tests keep their recorder).
void InstallLayer(bool presenter);
// Unloads every form and deletes what was put off, before the QApplication
// goes; called by Application's destructor.
void UninstallLayer();

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
    ~Application() override;
};

// ---- Fonts -------------------------------------------------------------------------

// The installed face that draws a font name of the original ("MS Sans
// Serif", "Arial", "Small Fonts" and "Times New Roman" in their metric
// Liberation faces, "Courier new" and "Courier" in Liberation Mono); other
// names are left to the font configuration. A QFont made with the
// original's name keeps that name (family()) and draws with the mapped face.
QString MappedFace(const QString& requested);
QFont MakeFont(const std::string& name, double points, bool bold = false, bool italic = false);

// ---- Colours -------------------------------------------------------------------

// &H00BBGGRR, or a system colour &H800000nn (nn a Windows colour index, drawn
// with the application's palette).
QColor ToQColor(int32_t colour);
int32_t FromQColor(const QColor& colour);
bool IsSystemColour(int32_t colour);

// ---- Message boxes -------------------------------------------------------------

// MsgBox over QMessageBox: the original's buttons (with the Spanish texts
// "Aceptar", "Cancelar", "Anular", "Reintentar", "Omitir", "Sí", "No"), icon,
// default button and title; the text shown as plain text. The box is at
// least as wide as MessageBoxWidthForTitle asks for its title.
class MessageBoxPresenter : public rt::MessagePresenter {
  public:
    int Show(const rt::MessageBoxRequest& request) override;
};

// The width in pixels a box needs for its whole title in a title bar: the
// title in the widest of the fonts a title bar may draw it in (Qt's title bar
// font, the bold application font, the desktop's bold sans-serif face that X
// window managers use), beside three title buttons, the window's icon and
// the bar's two ends; never wider than the screen.
int MessageBoxWidthForTitle(const QString& title);

// ---- Diagnostics -----------------------------------------------------------------

// Deletes the objects whose deletion was put off (forms released in their
// own handlers, windows of unloaded forms). Never call it from a handler.
void FlushDeferredDeletes();
// How many local event loops of modal forms were entered so far.
int ModalLoopsEntered();

class Form;
// For the scenario driver: whether a handler let a ui::ScenarioAbort through
// since the last call (the mark is cleared).
bool TakeScenarioAbort();
// Takes a form down without asking its handlers (one a test left behind).
void ForceUnload(Form& form);

// The window of a process, as the general library's window members ask:
// the process's own first visible top-level window; another process's
// first top-level window without owner from the X11 window list when a
// display is there; 0 otherwise.
intptr_t TopLevelWindowOf(int32_t processId);

}  // namespace ui::qt
