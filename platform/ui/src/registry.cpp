/*
 * Keeps the form factories and shot hooks of the whole process in one store behind a mutex. Lists
 * are handed out as copies, so callers go through them without holding the lock.
 */
#include "ui/registry.h"

#include <mutex>

#include "rt/error.h"
#include "rt/text.h"

namespace ui {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<FormEntry> forms;
    std::vector<ShotHook> hooks;
};
Registry& Reg() {
    // Built on first use, so it is ready even for registrations made while other static objects
    // are being set up.
    static Registry r;
    return r;
}
}  // namespace

void RegisterForm(FormEntry entry) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    const std::string key = rt::FoldKey(entry.name);
    for (FormEntry& e : r.forms)
        if (rt::FoldKey(e.name) == key) {
            // A name registered again, in whatever case FoldKey treats as equal, replaces the
            // earlier entry in its place.
            e = std::move(entry);
            return;
        }
    r.forms.push_back(std::move(entry));
}

std::vector<FormEntry> RegisteredForms() {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.forms;
}

FormRef CreateForm(std::string_view name) {
    // Copied under the lock and run after it is released: the mutex is not recursive, so a factory
    // that itself creates or registers a form would otherwise block.
    FormFactory factory;
    {
        Registry& r = Reg();
        std::lock_guard<std::mutex> lock(r.mutex);
        const std::string key = rt::FoldKey(name);
        for (const FormEntry& e : r.forms)
            if (rt::FoldKey(e.name) == key) factory = e.factory;
    }
    if (!factory) rt::Raise(rt::err::CannotCreateObject);
    return factory();
}

void AddShotHook(ShotHook hook) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.hooks.push_back(std::move(hook));
}

std::vector<ShotHook> ShotHooks() {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.hooks;
}

}  // namespace ui
