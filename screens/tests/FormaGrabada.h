/*
 * Implements ui::Form and ui::Control over in-memory maps, so that code written for those
 * interfaces runs unchanged. A test builds the form with Agregar or AgregarComun, chains Con to
 * give members, and then hands it to the code under test. The form owns the controls, while each
 * control points back to the form and to its one log, so the form has to outlive their use. Setup
 * is not logged; only a Let that succeeds and an accepted SetFocus are.
 */
#pragma once
// A form without windows for the screen manager's tests: its controls hold
// the members they are given, answer them by name (error 438 for a member
// they lack, as the windows layer does) and write every member set or method
// called into one log, "txt(1).Enabled=False", so that a test sees what was
// done to which control and in which order.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/error.h"
#include "rt/variant.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/members.h"

namespace prueba {

using Registro = std::vector<std::string>;

// Variant type code 11 is Boolean. It is spelled out here so that the log reads "True" or "False";
// other values use their own text form.
inline std::string Texto(const rt::Variant& v) {
    if (v.VarTypeCode() == 11) return v.Bool() ? "True" : "False";
    return v.ToStr();
}

// A negative index marks a control that is not an element of a control array. The log and the form
// are held as plain pointers and are not owned.
class ControlGrabado : public ui::Control {
  public:
    ControlGrabado(std::string nombre, int32_t indice, std::string clase, Registro& registro, ui::Form* form)
        : nombre_(std::move(nombre)), indice_(indice), clase_(std::move(clase)), registro_(&registro), form_(form) {}

    // Gives the control a member with its first value (not logged).
    ControlGrabado& Con(std::string_view miembro, rt::Variant valor) {
        // Names are stored under their MemberKey, and every lookup applies the same function, so
        // the spelling used here need not match the caller's. Giving a member twice keeps the
        // later value.
        miembros_[ui::MemberKey(miembro)] = std::move(valor);
        return *this;
    }
    // For a test's own checks: a member that was not given throws std::out_of_range from at(), not
    // the runtime's error that Get raises.
    rt::Variant Valor(std::string_view miembro) const { return miembros_.at(ui::MemberKey(miembro)); }

    std::string Name() const override { return nombre_; }
    bool IsArrayElement() const override { return indice_ >= 0; }
    int32_t Index() const override {
        if (indice_ < 0) ui::RaiseUi(ui::err::NotAnArray);
        return indice_;
    }
    std::string TypeName() const override { return clase_; }
    ui::Form* ParentForm() const override { return form_; }
    bool Alive() const override { return true; }

    rt::Variant Get(std::string_view member, const ui::Args& = {}) override {
        // Name and index come from the constructor and are not in miembros_, so HasMember answers
        // false for them unless Con adds them. Asking for the index of a control outside an array
        // raises NotAnArray.
        if (ui::MemberKey(member) == "name") return nombre_;
        if (ui::MemberKey(member) == "index") return Index();
        auto it = miembros_.find(ui::MemberKey(member));
        if (it == miembros_.end()) rt::Raise(rt::err::NoSuchMember);
        return it->second;
    }
    void Let(std::string_view member, const rt::Variant& value, const ui::Args& = {}) override {
        auto it = miembros_.find(ui::MemberKey(member));
        // Raised before the log is written, so the log holds only sets that took effect. A set
        // that repeats the current value is logged as well.
        if (it == miembros_.end()) rt::Raise(rt::err::NoSuchMember);
        registro_->push_back(DisplayName() + "." + std::string(member) + "=" + Texto(value));
        it->second = value;
    }
    rt::Variant Call(std::string_view method, const ui::Args& = {}) override {
        // SetFocus is the only method, and a control has it only if Con gave it a "SetFocus"
        // member. Only the presence of that entry counts; its value is not read.
        if (ui::MemberKey(method) != "setfocus" || !miembros_.count("setfocus")) rt::Raise(rt::err::NoSuchMember);
        auto habilitado = miembros_.find("enabled");
        // Focus on a disabled control is an error and leaves no log entry. A control without an
        // Enabled member accepts the focus, and Visible is not consulted.
        if (habilitado != miembros_.end() && !habilitado->second.ToBool()) rt::Raise(rt::err::InvalidCall);
        registro_->push_back(DisplayName() + ".SetFocus");
        return {};
    }
    bool HasMember(std::string_view member) const override { return miembros_.count(ui::MemberKey(member)) != 0; }
    std::string DefaultMember() const override { return defecto_; }
    ControlGrabado& Defecto(std::string miembro) {
        defecto_ = std::move(miembro);
        return *this;
    }

  private:
    std::string nombre_;
    int32_t indice_;
    std::string clase_;
    Registro* registro_;
    ui::Form* form_;
    std::map<std::string, rt::Variant> miembros_;
    std::string defecto_;
};

// Controls keep the address of this form and of its registro, so the object must stay where it is
// while they are in use.
class FormaGrabada : public ui::Form {
  public:
    explicit FormaGrabada(std::string nombre = "F_PRUEBA") : nombre_(std::move(nombre)) {
        // The form has these six members only: Get or Let of another raises NoSuchMember, and
        // there is no Con to add more.
        miembros_["width"] = 6000.0;
        miembros_["height"] = 4000.0;
        miembros_["left"] = 0.0;
        miembros_["top"] = 0.0;
        miembros_["caption"] = std::string();
        miembros_["mdichild"] = false;
    }

    Registro registro;

    // A control of the form, in the order of the form's controls.
    ControlGrabado& Agregar(std::string nombre, int32_t indice, std::string clase) {
        // The vector holds shared pointers, so the reference returned stays valid when later
        // additions make the vector grow. It ends with Quitar, unless something else shares the
        // control.
        controles_.push_back(std::make_shared<ControlGrabado>(std::move(nombre), indice, std::move(clase), registro,
                                                              this));
        return *controles_.back();
    }
    // The members every drawn control has.
    ControlGrabado& AgregarComun(std::string nombre, int32_t indice, std::string clase) {
        return Agregar(std::move(nombre), indice, std::move(clase))
            .Con("Enabled", true)
            .Con("Visible", true)
            .Con("TabStop", true)
            .Con("ToolTipText", std::string())
            .Con("Left", 0.0)
            .Con("Top", 0.0)
            .Con("Width", 0.0)
            .Con("Height", 0.0)
            .Con("SetFocus", rt::Variant());
    }
    // Without an index it removes every control of that name, a whole array included. With one, a
    // control of that name outside an array raises NotAnArray from Index().
    void Quitar(std::string_view nombre, int32_t indice = -1) {
        std::erase_if(controles_, [&](const auto& c) {
            return ui::MemberKey(c->Name()) == ui::MemberKey(nombre) && (indice < 0 || c->Index() == indice);
        });
    }
    // Here -1 means a control outside an array, unlike in Quitar: De("txt") does not find txt(1),
    // which needs De("txt", 1).
    ControlGrabado& De(std::string_view nombre, int32_t indice = -1) {
        for (auto& c : controles_)
            if (ui::MemberKey(c->Name()) == ui::MemberKey(nombre) && (c->IsArrayElement() ? c->Index() : -1) == indice)
                return *c;
        ui::RaiseUi(ui::err::ControlNotFound);
    }

    std::string Name() const override { return nombre_; }
    bool IsArrayElement() const override { return false; }
    int32_t Index() const override { ui::RaiseUi(ui::err::NotAnArray); }
    std::string TypeName() const override { return nombre_; }
    // The form is its own parent; the cast is needed because the method is const but returns a
    // pointer that allows changes.
    ui::Form* ParentForm() const override { return const_cast<FormaGrabada*>(this); }
    bool Alive() const override { return true; }
    rt::Variant Get(std::string_view member, const ui::Args& = {}) override {
        auto it = miembros_.find(ui::MemberKey(member));
        if (it == miembros_.end()) rt::Raise(rt::err::NoSuchMember);
        return it->second;
    }
    void Let(std::string_view member, const rt::Variant& value, const ui::Args& = {}) override {
        auto it = miembros_.find(ui::MemberKey(member));
        if (it == miembros_.end()) rt::Raise(rt::err::NoSuchMember);
        registro.push_back(nombre_ + "." + std::string(member) + "=" + Texto(value));
        it->second = value;
    }
    rt::Variant Call(std::string_view, const ui::Args& = {}) override { rt::Raise(rt::err::NoSuchMember); }
    bool HasMember(std::string_view member) const override { return miembros_.count(ui::MemberKey(member)) != 0; }
    std::string DefaultMember() const override { return {}; }

    // Returns a separate vector, so a caller can walk it while controls are added to or removed
    // from the form.
    std::vector<ui::ControlRef> Controls() override { return {controles_.begin(), controles_.end()}; }
    ui::ControlRef Control(std::string_view name) override {
        for (auto& c : controles_)
            if (ui::MemberKey(c->Name()) == ui::MemberKey(name)) {
                if (c->IsArrayElement()) ui::RaiseUi(ui::err::NotAnArray);
                return c;
            }
        ui::RaiseUi(ui::err::ControlNotFound);
    }
    // Tells two failures apart. With txt(1) and txt(2) on the form, asking for txt(3) sets array
    // and raises ControlArrayElementMissing; a name that no control has raises ControlNotFound.
    ui::ControlRef Control(std::string_view name, int32_t index) override {
        bool array = false;
        for (auto& c : controles_)
            if (ui::MemberKey(c->Name()) == ui::MemberKey(name)) {
                if (!c->IsArrayElement()) ui::RaiseUi(ui::err::NotAnArray);
                array = true;
                if (c->Index() == index) return c;
            }
        rt::Raise(array ? ui::err::ControlArrayElementMissing : ui::err::ControlNotFound);
    }
    // A negative index asks for any control of that name, array element or not. With an index of 0
    // or more, a control of that name outside an array raises instead of answering false.
    bool HasControl(std::string_view name, int32_t index = -1) override {
        for (auto& c : controles_)
            if (ui::MemberKey(c->Name()) == ui::MemberKey(name) && (index < 0 || c->Index() == index)) return true;
        return false;
    }
    void Load() override {}
    bool Loaded() const override { return true; }
    void Show(int = ui::vbModeless) override {}
    void Hide() override {}
    bool Unload() override { return true; }
    // Array elements cannot be created at run time here, so a test adds each one it needs with
    // Agregar beforehand.
    ui::ControlRef LoadElement(std::string_view, int32_t) override { rt::Raise(rt::err::InvalidCall); }
    void UnloadElement(std::string_view, int32_t) override {}
    // Handlers are dropped, so no event ever fires from this form; a test has to call the code
    // under test directly.
    void On(std::string_view, std::string_view, ui::EventHandler) override {}

  private:
    std::string nombre_;
    std::map<std::string, rt::Variant> miembros_;
    std::vector<std::shared_ptr<ControlGrabado>> controles_;
};

}  // namespace prueba
