#pragma once
// The form registry: every form library registers its forms by name when it
// is loaded, so that code without windows can create a form by its name
// (the screen manager creates its pick list "F_LISTA" this way) and the
// screenshot tool can render every form of every linked library.
//
// Screenshots: the tool creates each registered form once per language
// ("C" Spanish, "E" Basque), lets the form's own preparer and the global
// hooks set it up (language, captions from an installation, sample data),
// shows it without waiting, grabs its window into a PNG and unloads it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace ui {

struct ShotContext {
    std::string language;    // "C" or "E"
    std::string installDir;  // an installation folder, or empty
};

using FormFactory = std::function<FormRef()>;
// Sets a form up for its screenshot before it is loaded.
using FormPreparer = std::function<void(Form&, const ShotContext&)>;

struct FormEntry {
    std::string name;     // the form's name, as its layout file names it
    std::string library;  // the library that registered it
    FormFactory factory;
    FormPreparer prepare;  // may be empty
};

// Registers a form (a name registered twice keeps the later entry).
void RegisterForm(FormEntry entry);
// Registers at load time:  static ui::FormRegistration reg{{"F_X", "LIB", ...}};
struct FormRegistration {
    explicit FormRegistration(FormEntry entry) { RegisterForm(std::move(entry)); }
};
std::vector<FormEntry> RegisteredForms();
// Creates a registered form by name, without regard to case; error 429
// when no library registered it.
FormRef CreateForm(std::string_view name);

// Hooks for every screenshot: before the form loads, and after it was
// shown (for instance to apply the captions of the installation's screen
// definitions). Hooks run in the order they were added.
enum class ShotStage { BeforeLoad, AfterShow };
using ShotHook = std::function<void(Form&, ShotStage, const ShotContext&)>;
void AddShotHook(ShotHook hook);
std::vector<ShotHook> ShotHooks();

}  // namespace ui
