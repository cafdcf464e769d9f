/*
 * Stands in for a form, its controls and the screen bindings, so the enabling rules can run
 * without a user interface. A test adds controls with Agregar and ties them to boxes with Enlazar;
 * the rules then reach a control through booObtenerControl and write to it with Let. Writes of
 * Enabled end up in the form's registro, which the test compares with what it expects. The
 * controls hold plain pointers to their form and its log, so the form must outlive their use.
 */
#pragma once
// A data-entry screen without windows for the tests of the enabling rules:
// a form of the windows layer's face with a name, labels and controls whose
// members are plain values, and the screen manager's bindings of that form
// (DECLARACION boxes to controls). Writes of Enabled are logged.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gespan/InterfacesPantalla.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "ui/form.h"

namespace prueba {

// Keeps its members in a map under folded names, so "Enabled" and "ENABLED" are the same member. A
// member exists once it has been written.
class ControlFalso : public ui::Control {
  public:
    // A negative index marks a control outside an array. The form and the log are borrowed, and a
    // null log turns logging off.
    ControlFalso(ui::Form* form, std::string nombre, int32_t indice, std::vector<std::string>* registro)
        : form_(form), nombre_(std::move(nombre)), indice_(indice), registro_(registro) {}

    std::string Name() const override { return nombre_; }
    bool IsArrayElement() const override { return indice_ >= 0; }
    int32_t Index() const override {
        // A control outside an array has no index, so asking for one is an error; callers check
        // IsArrayElement first.
        if (indice_ < 0) rt::Raise(343);
        return indice_;
    }
    std::string TypeName() const override { return "ControlFalso"; }
    ui::Form* ParentForm() const override { return form_; }
    bool Alive() const override { return true; }
    rt::Variant Get(std::string_view member, const ui::Args& = {}) override {
        auto it = miembros_.find(rt::FoldKey(member));
        // Reading a member that was never set raises an error instead of giving an empty value, so
        // a test has to supply what the code reads.
        if (it == miembros_.end()) rt::Raise(rt::err::NoSuchMember);
        return it->second;
    }
    void Let(std::string_view member, const rt::Variant& value, const ui::Args& = {}) override {
        miembros_[rt::FoldKey(member)] = value;
        // Each write is logged, even one that leaves the value as it was, so tests can count
        // writes and check their order.
        if (rt::FoldKey(member) == rt::FoldKey("Enabled") && registro_)
            registro_->push_back(Nombre() + (value.ToBool() ? " on" : " off"));
    }
    rt::Variant Call(std::string_view, const ui::Args& = {}) override { rt::Raise(rt::err::NoSuchMember); }
    bool HasMember(std::string_view member) const override {
        return miembros_.count(rt::FoldKey(member)) > 0;
    }
    std::string DefaultMember() const override { return {}; }

    std::string Nombre() const {
        // The index tells the elements of an array apart in the log: "txt" with index 3 gives
        // "txt(3)", with -1 just "txt".
        return indice_ < 0 ? nombre_ : nombre_ + "(" + std::to_string(indice_) + ")";
    }

  private:
    ui::Form* form_;
    std::string nombre_;
    int32_t indice_;
    std::vector<std::string>* registro_;
    std::map<std::string, rt::Variant> miembros_;
};

// Owns its controls and the log they write to. The controls keep the address of this object, so a
// copy of the form would hold controls that still point to the first one.
class FormularioFalso : public ui::Form {
  public:
    explicit FormularioFalso(std::string nombre) : nombre_(std::move(nombre)) {}

    // A control (index -1 outside an array) with its first members.
    std::shared_ptr<ControlFalso> Agregar(std::string nombre, int32_t indice,
                                          std::map<std::string, rt::Variant> miembros = {}) {
        auto c = std::make_shared<ControlFalso>(this, std::move(nombre), indice, &registro);
        for (const auto& [m, v] : miembros) c->Let(m, v);
        // The starting values pass through Let and may have been logged. Clearing empties the
        // whole log, including entries of earlier controls, so add every control before running
        // the rules.
        registro.clear();
        controles_.push_back(c);
        // The test can keep this pointer to read the members later; the form holds the same
        // object.
        return c;
    }

    // "txt(3) on", "ctlSino(1) off": the writes of Enabled, in order.
    std::vector<std::string> registro;

    std::string Name() const override { return nombre_; }
    bool IsArrayElement() const override { return false; }
    int32_t Index() const override { rt::Raise(343); }
    std::string TypeName() const override { return nombre_; }
    // The interface asks for a non-const pointer from a const method, hence the cast.
    ui::Form* ParentForm() const override { return const_cast<FormularioFalso*>(this); }
    bool Alive() const override { return true; }
    rt::Variant Get(std::string_view member, const ui::Args& = {}) override {
        // The one member that can be read. It gives the name the form was built with, which the
        // rules compare with the screen of each box.
        if (rt::FoldKey(member) == rt::FoldKey("strNombre")) return rt::Variant(nombre_);
        rt::Raise(rt::err::NoSuchMember);
    }
    void Let(std::string_view, const rt::Variant&, const ui::Args& = {}) override {
        rt::Raise(rt::err::NoSuchMember);
    }
    rt::Variant Call(std::string_view, const ui::Args& = {}) override { rt::Raise(rt::err::NoSuchMember); }
    bool HasMember(std::string_view member) const override {
        return rt::FoldKey(member) == rt::FoldKey("strNombre");
    }
    std::string DefaultMember() const override { return {}; }

    // Returns a new list in the order of the Agregar calls, so changing the list does not change
    // the form.
    std::vector<ui::ControlRef> Controls() override { return {controles_.begin(), controles_.end()}; }
    ui::ControlRef Control(std::string_view name) override { return Buscar(name, -1); }
    ui::ControlRef Control(std::string_view name, int32_t index) override { return Buscar(name, index); }
    bool HasControl(std::string_view name, int32_t index = -1) override {
        for (const auto& c : controles_)
            if (rt::FoldKey(c->Name()) == rt::FoldKey(name) &&
                (index < 0 ? !c->IsArrayElement() : c->Index() == index))
                return true;
        return false;
    }
    void Load() override {}
    bool Loaded() const override { return true; }
    void Show(int = ui::vbModeless) override {}
    void Hide() override {}
    bool Unload() override { return true; }
    // Array elements come from Agregar alone, so code that tries to load one at run time fails
    // visibly.
    ui::ControlRef LoadElement(std::string_view, int32_t) override { rt::Raise(rt::err::InvalidCall); }
    void UnloadElement(std::string_view, int32_t) override { rt::Raise(rt::err::InvalidCall); }
    // Handlers are dropped, so writing to a control sets off no event.
    void On(std::string_view, std::string_view, ui::EventHandler) override {}

  private:
    // A negative index finds just a control outside an array, any other index just an element with
    // that number. IsArrayElement is tested before Index, which would raise for a plain control of
    // the same name. No match raises an error rather than returning null.
    ui::ControlRef Buscar(std::string_view name, int32_t index) {
        for (const auto& c : controles_)
            if (rt::FoldKey(c->Name()) == rt::FoldKey(name) &&
                (index < 0 ? !c->IsArrayElement() : c->IsArrayElement() && c->Index() == index))
                return c;
        rt::Raise(730);
    }
    std::string nombre_;
    std::vector<std::shared_ptr<ControlFalso>> controles_;
};

// The screen manager's bindings of one screen: object and property to a
// control of the form, found as the screen manager finds them (the key
// ignores case and outer blanks; a property not bound shows its box).
class InterfazFalsa : public rt::Object, public gespan::IInterfazPantalla {
  public:
    void Enlazar(const std::string& objeto, const std::string& propiedad, ui::ControlRef control) {
        // Binding the same object and property again replaces the earlier control.
        enlaces_[Clave(objeto, propiedad)] = std::move(control);
    }
    bool booMEM_PAN(const rt::ObjectPtr&, rt::CollectionPtr&, gobj::clsgestorObjetos&,
                    std::string_view) override {
        // Reports success without moving any data, as does booPAN_MEM, so tests set the
        // declaration and the controls themselves.
        return true;
    }
    bool booPAN_MEM(const rt::ObjectPtr&, rt::CollectionPtr&, gobj::clsgestorObjetos&,
                    std::string_view) override {
        return true;
    }
    // The form argument is ignored, so one object serves the bindings of a single screen. Without
    // a binding p_Control is left untouched and the answer is false, which makes HabilitarControl
    // skip the box.
    bool booObtenerControl(const rt::ObjectPtr&, std::string_view p_strObjeto,
                           std::string_view p_strPropiedad, rt::ObjectPtr& p_Control) override {
        auto it = enlaces_.find(Clave(p_strObjeto, p_strPropiedad));
        if (it == enlaces_.end()) {
            rt::MsgBox("Argumento o llamada a procedimiento no válida", rt::vbInformation, "Obtener Control");
            return false;
        }
        p_Control = it->second;
        return true;
    }

  private:
    static std::string Clave(std::string_view o, std::string_view p) {
        // " declaracion " and "iva_req" give "DECLARACION_IVA_REQ"; Enlazar and booObtenerControl
        // both build their keys here, so they agree.
        return rt::UCase(rt::Trim(o)) + "_" + rt::UCase(rt::Trim(p));
    }
    std::map<std::string, ui::ControlRef> enlaces_;
};

}  // namespace prueba
