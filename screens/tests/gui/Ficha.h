/*
 * Prepares a loaded window and the data behind it before each test. SetUp fills the tables of the
 * store, loads the object manager and then the screen manager from it, picks the interface of
 * F_FICHA and shows a new window with its combo filled. A test then asks Instancia for a record
 * with its defaults, changes it with Poner and hands it with the window to the code under test.
 * The rows are tied together by name alone, so a property, control or format renamed in one table
 * must be renamed in the others.
 */
#pragma once
// The definitions behind the fixture window F_FICHA: an object FICHA with
// one property per control, the formats of every generic kind and the
// screen's bindings and captions, loaded into an object manager and a screen
// manager from a storage held in memory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AlmacenFijo.h"
#include "Avisos.h"
#include "Fichas.h"
#include "gespan/clsGestorPantallas.h"
#include "gespan/clsInterfazPantalla.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "test_support.h"
#include "ui/testing/driver.h"

namespace prueba {

// The arguments start with the control, but the row puts the property before it. Screen and object
// are fixed, and an alignment left out is stored as empty text.
inline Fila Enlace(const char* control, const char* indice, const char* propiedad, const char* tipo,
                   const char* formato, const char* alineacion = "") {
    return Fila{"F_FICHA", "FICHA", propiedad, control, indice, tipo, formato, alineacion};
}

inline Fila Rotulo(const char* control, const char* indice, const char* cas, const char* eus, const char* tipo) {
    return Fila{"F_FICHA", control, indice, cas, eus, tipo};
}

// GoogleTest builds a new fixture for each test, so store, managers and window are not shared and
// a test may change them freely.
class Ficha : public ::testing::Test {
  protected:
    void SetUp() override {
        // Thirteen of these properties are bound to a control in INTERFACES_PAN; EXTRA is the one
        // without a binding.
        almacen.tablas["OBJETOS"] = {
            Propiedad("FICHA", 1, "NOMBRE", "STR", 20, 0, "Nombre", "Izena"),
            Propiedad("FICHA", 2, "IMPORTE", "CUR", 12, 2, "Importe", "Zenbatekoa"),
            Propiedad("FICHA", 3, "NUMERO", "LNG", 10, 2, "Número", "Zenbakia"),
            Propiedad("FICHA", 4, "FECHA", "STR", 10, 0, "Fecha", "Data"),
            Propiedad("FICHA", 5, "CP", "LNG", 5, 0, "Código postal", "Posta kodea"),
            Propiedad("FICHA", 6, "RESIDENTE", "STR", 1, 0, "Residente", "Egoiliarra"),
            Propiedad("FICHA", 7, "TIPO", "LNG", 2, 0, "Tipo", "Mota"),
            Propiedad("FICHA", 8, "NOTA", "STR", 30, 0, "Nota", "Oharra"),
            Propiedad("FICHA", 9, "MARCA", "BOO", 1, 0, "Marca", "Marka"),
            Propiedad("FICHA", 10, "FISICA", "BOO", 1, 0, "Física", "Fisikoa"),
            Propiedad("FICHA", 11, "JURIDICA", "BOO", 1, 0, "Jurídica", "Juridikoa"),
            Propiedad("FICHA", 12, "LINEA", "STR", 0, 0, "Línea", "Lerroa"),
            Propiedad("FICHA", 13, "HORA", "STR", 8, 0, "Hora", "Ordua"),
            Propiedad("FICHA", 14, "EXTRA", "STR", 5, 0, "Extra", "Gehigarria"),
        };
        // The first value is the name that a binding gives as its format. A binding with an empty
        // format uses none of these rows.
        almacen.tablas["INTERFACES_PAN_FORMATOS"] = {
            Formato("CODIGO", "CODIGO", {"", "", "", "", "S"}),
            Formato("FECHA", "FECHA"),
            Formato("HORA", "HORA"),
            Formato("IMPORTE", "IMPORTE", {"S", "S"}),
            Formato("NUMERO", "NUMERO", {"S", "S"}),
            Formato("TEXTO", "TEXTO", {"", "", "", "", "", "", "S", "", "", "S"}),
        };
        // An index of "-1" marks a control outside an array, while opt and txt are arrays with
        // elements 0 and 1. One alignment is written " der ", with blanks and in lower case,
        // beside a plain "DER".
        almacen.tablas["INTERFACES_PAN"] = {
            Enlace("cboTipo", "-1", "TIPO", "COMBO", ""),
            Enlace("chkMarca", "-1", "MARCA", "CHECK", ""),
            Enlace("chkResidente", "-1", "RESIDENTE", "CUSTOM_SINO", ""),
            Enlace("ctlCodigo", "-1", "CP", "CUSTOM_TEXTBOX", "CODIGO"),
            Enlace("ctlFecha", "-1", "FECHA", "CUSTOM_TEXTBOX", "FECHA"),
            Enlace("ctlImporte", "-1", "IMPORTE", "CUSTOM_TEXTBOX", "IMPORTE", "DER"),
            Enlace("ctlNumero", "-1", "NUMERO", "CUSTOM_TEXTBOX", "NUMERO", " der "),
            Enlace("lblNota", "-1", "NOTA", "LABEL", ""),
            Enlace("opt", "0", "FISICA", "OPTION", ""),
            Enlace("opt", "1", "JURIDICA", "OPTION", ""),
            Enlace("txt", "0", "LINEA", "TEXTBOX", ""),
            Enlace("txt", "1", "HORA", "TEXTBOX", "HORA"),
            Enlace("txtNombre", "-1", "NOMBRE", "TEXTBOX", "TEXTO", "CEN"),
        };
        // The rows include uneven cases on purpose: two for lblNombre, one for opt with an empty
        // index next to one with index 1, and a caption for ctlImporte whose text says it is not
        // put.
        almacen.tablas["DEFINICIONES_PAN"] = {
            Rotulo("F_FICHA", "", "Ficha de prueba", "Proba fitxa", "FORM"),
            Rotulo("chkMarca", "-1", "&Marca", "&Marka", "CHECK"),
            Rotulo("cmdAceptar", "-1", "&Aceptar", "&Onartu", "BOTON"),
            Rotulo("ctlImporte", "-1", "no se pone", "ez da jartzen", "CUSTOM_TEXTBOX"),
            Rotulo("fraDatos", "-1", "Persona", "Pertsona", "FRAME"),
            Rotulo("lblNombre", "-1", "&Nombre", "&Izena", "LABEL"),
            Rotulo("lblNombre", "-1", "Nombre <b>y</b> apellidos", "Izen-abizenak", "LABEL"),
            Rotulo("opt", "", "Física", "Fisikoa", "OPTION"),
            Rotulo("opt", "1", "Jurídica", "Juridikoa", "OPTION"),
        };
        // If loading fails, the boxes raised are printed with the assertion, since they carry the
        // reason.
        ASSERT_TRUE(objetos->booCargarGestorObjetos(almacen)) << testing::PrintToString(Cajas());
        ASSERT_TRUE(pantallas->booCargarGestorPantallas(almacen)) << testing::PrintToString(Cajas());
        // This lookup works only after the screen manager has loaded, because the interfaces come
        // from its tables.
        interfaz = pantallas->Interfaces()->Item("F_FICHA").As<gespan::clsInterfazPantalla>();

        ficha = ui::qt::New<F_FICHA>();
        ficha->Show();
        auto& cbo = ficha->Ctl(ficha->ui.cboTipo);
        cbo.AddItem("Persona física");
        // The item data, 3 and 7, differ from the positions 0 and 1, so code that mixes up the two
        // shows in a test.
        cbo.SetItemData(0, 3);
        cbo.AddItem("Entidad");
        cbo.SetItemData(1, 7);
        form = ficha;
        // Boxes raised while loading or showing the window are dropped, so a test counts just its
        // own.
        dpx::test::Boxes()->Clear();
    }

    // A FICHA with its defaults, in a values collection keyed by object.
    rt::CollectionPtr Instancia(rt::CollectionPtr& valores) {
        // valores is an output: whatever it pointed to is replaced by a new collection holding
        // this record under "FICHA". The check is an EXPECT because ASSERT needs a function that
        // returns void.
        rt::CollectionPtr instancia = rt::Collection::New();
        EXPECT_TRUE(objetos->booCrearObjeto("FICHA", instancia));
        valores = rt::Collection::New();
        valores->Add(instancia, "FICHA");
        return instancia;
    }
    void Poner(const rt::CollectionPtr& instancia, const char* propiedad, rt::Variant valor) {
        // A copy of the pointer is passed, so the caller's stays as it is, while both lead to the
        // same collection. A failed ASSERT leaves this helper but does not by itself end the test
        // that called it.
        rt::CollectionPtr i = instancia;
        ASSERT_TRUE(objetos->AsignarValor("FICHA", propiedad, std::move(valor), i)) << propiedad;
    }

    AlmacenFijo almacen;
    std::shared_ptr<gobj::clsgestorObjetos> objetos = std::make_shared<gobj::clsgestorObjetos>();
    std::shared_ptr<gespan::clsGestorPantallas> pantallas = std::make_shared<gespan::clsGestorPantallas>();
    std::shared_ptr<gespan::clsInterfazPantalla> interfaz;
    std::shared_ptr<F_FICHA> ficha;
    // The same window as ficha, held as a general object for calls that take a form of any kind.
    rt::ObjectPtr form;
};

}  // namespace prueba
