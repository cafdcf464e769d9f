/*
 * Drives a list view control through IControlListView: it records a definition for each added
 * column, fits row values to the visible ones, sorts by header and keeps column widths in an INI
 * file. Conectar comes first, because the other methods reach the control through Control(), which
 * raises while none is attached. A column's header and its definition share one key, and that ties
 * the control's columns to colDefiniciones_ even when hidden columns shift the positions. Failures
 * go to an rt trap in some methods and are swallowed by a catch in others.
 */
#include "gescs/clsListView.h"

#include "common/WMZ_FIC.h"
#include "common/WMZ_FINI.h"
#include "gespan/clsManejadorControles.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/trap.h"

namespace gescs {

clsListView::clsListView() : colDefiniciones_(rt::Collection::New()) {}

IControlListView& clsListView::Control() {
    if (!control_) rt::Raise(rt::err::ObjectNotSet);
    return *control_;
}

// Starts the INI section names so that several lists can share one file: with strNombre "Lista"
// the first column's section is "Lista - Columna1", and with an empty name it is just "Columna1".
std::string clsListView::Prefijo() const {
    return strNombre.empty() ? std::string() : strNombre + " - ";
}

void clsListView::booPermitirOrdenar(bool p_booValor) {
    try {
        Control().Sorted(p_booValor);
    } catch (...) {
    }
}

void clsListView::Conectar(IControlListView* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar) {
    rt::Trap trap("Conectar");
    trap.Step([&] {
        // Stored before Control() is called, so a null p_Control raises ObjectNotSet inside this
        // step and no setting is touched.
        control_ = p_Control;
        IControlListView& control = Control();
        // Without p_booInicializar the control keeps its own look and sorting, and
        // p_booPermitirOrdenar has no effect.
        if (p_booInicializar) {
            control.HideSelection(false);
            control.FullRowSelect(true);
            control.MultiSelect(true);
            control.GridLines(true);
            control.ViewReport();
            control.Sorted(p_booPermitirOrdenar);
            control.LabelEditManual();
        }
        // The INI file beside the library that holds this code.
        if (strFicheroConfiguracion.empty())
            strFicheroConfiguracion =
                WMZ_FIC::strExtraerRuta(gespan::detail::FicheroConfiguracionBiblioteca()) + control.Name() + ".INI";
    });
}

// Takes one value for each defined column, hidden ones included, in the order of the
// booAgregarColumna calls. With columns visible, hidden, visible and values x, y, z, x becomes the
// item text, y is skipped and z goes to subitem 1. If all the values belong to hidden columns, no
// item is added.
bool clsListView::booAgregarFila(const rt::CollectionPtr& p_colFila, std::string_view p_strKey, int32_t p_lngIcono) {
    rt::Trap trap("Agregar Fila");
    trap.Step([&] {
        IControlListView& control = Control();
        int32_t fila = 0;
        int32_t mostrados = 0;
        for (int32_t i = 1; i <= p_colFila->Count(); ++i) {
            const std::string valor = p_colFila->Item(i).ToStr();
            if (i > colDefiniciones_->Count()) {
                // A value beyond the columns ends the row; when it is the
                // row's first value it still makes the row.
                if (mostrados == 0) control.AddListItem(p_strKey, valor);
                // Cells written before this point stay in the control; the row is not taken back.
                rt::Raise(rt::err::SubscriptOutOfRange);
            }
            if (!colDefiniciones_->ColAt(i)->Item("VISIBLE").ToBool()) continue;
            // Counts visible values only. The first creates the item, so the second visible value
            // is subitem 1, whatever its position in p_colFila.
            if (++mostrados == 1) {
                fila = control.AddListItem(p_strKey, valor);
                // A negative p_lngIcono means no icon is set.
                if (p_lngIcono >= 0) control.ItemIcon(fila, p_lngIcono);
                control.ItemSelected(fila, false);
            } else {
                control.ItemSubItem(fila, mostrados - 1, valor);
            }
        }
    });
    return trap.Ok();
}

void clsListView::AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion) {
    rt::Trapped("Alineacion Columna", [&] { Control().ColumnHeaderAlignment(p_lngColumna, p_lngAlineacion); });
}

void clsListView::AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho) {
    rt::Trapped("", [&] { Control().ColumnHeaderWidth(p_lngColumna, static_cast<float>(p_lngAncho)); });
}

bool clsListView::booAgregarColumna(std::string_view p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlineacion,
                                    bool p_booVisible) {
    // The counter advances for hidden columns and failed calls too, so a later column does not get
    // the same key.
    const std::string clave = "K_" + std::to_string(lngContador_++);
    rt::Trap trap("Agregar Columna");
    trap.Step([&] {
        if (p_booVisible) {
            IControlListView& control = Control();
            control.AddColumnHeader(clave, p_strTitulo);
            const int32_t columna = control.ColumnHeaderCount();
            // Here and for the width, -1 keeps the control's own value. The first header is forced
            // to alignment 0: a request for 1 is sent as 0 on column 1 and as 1 on column 2.
            if (p_lngAlineacion != -1) control.ColumnHeaderAlignment(columna, columna == 1 ? 0 : p_lngAlineacion);
            if (p_lngAncho != -1) control.ColumnHeaderWidth(columna, static_cast<float>(p_lngAncho));
        }
    });
    // Hidden columns are recorded as well, although they have no header; booAgregarFila needs the
    // entry to know which value to skip.
    trap.Step([&] {
        rt::CollectionPtr definicion = rt::Collection::New();
        definicion->Add(std::string(p_strTitulo), "TITULO");
        definicion->Add(p_booVisible, "VISIBLE");
        definicion->Add(clave, "KEY");
        colDefiniciones_->Add(definicion, clave);
    });
    return trap.Ok();
}

void clsListView::ColumnClick(int32_t p_lngColumnHeader) {
    try {
        OrdenarPorColumna(p_lngColumnHeader, true);
    } catch (...) {
    }
}

// Columns count from 1 but SortKey from 0, so column 3 is key 2. Choosing another column keeps the
// current direction; only a repeat of the current one with p_booInvertirOrden flips it.
void clsListView::OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden) {
    try {
        IControlListView& control = Control();
        if (p_lngColumna - 1 != control.SortKey())
            control.SortKey(p_lngColumna - 1);
        else if (p_booInvertirOrden)
            control.SortOrder(control.SortOrder() == 0 ? 1 : 0);
        // The key and direction set above remain even when sorting is off; only the marks in the
        // titles are left out.
        if (!control.Sorted()) return;
        for (int32_t i = 1; i <= control.ColumnHeaderCount(); ++i) {
            // Starts from the stored title, not the header's text, so the old mark disappears and
            // marks do not pile up. The lookup goes by key because hidden columns make header and
            // definition positions differ.
            std::string titulo = colDefiniciones_->Col(control.ColumnHeaderKey(i))->Item("TITULO").ToStr();
            if (i == p_lngColumna) titulo += control.SortOrder() == 0 ? " +" : " -";
            control.ColumnHeaderText(i, titulo);
        }
    } catch (...) {
    }
}

// Appends row numbers counted from 1 and does not empty p_colElementos first, so earlier contents
// stay in front.
bool clsListView::booElementosSeleccionados(const rt::CollectionPtr& p_colElementos) {
    return rt::Trapped("Elementos seleccionados", [&] {
        IControlListView& control = Control();
        for (int32_t i = 1; i <= control.ListItemCount(); ++i)
            if (control.ListItemSelected(i)) p_colElementos->Add(i);
    });
}

void clsListView::SeleccionarTodos() {
    rt::Trapped("Seleccionar Todos", [&] {
        IControlListView& control = Control();
        for (int32_t i = 1; i <= control.ListItemCount(); ++i) control.ListItemSelected(i, true);
    });
}

// An empty p_strFichero is replaced by the default path, and the caller sees the change. Widths
// are filed by header position, so they follow the place of a column, not its title or key.
void clsListView::GuardarConfiguracion(std::string& p_strFichero) {
    try {
        if (p_strFichero.empty()) p_strFichero = strFicheroConfiguracion;
        IControlListView& control = Control();
        WMZ_FINI::EscribirValorIni(p_strFichero, Prefijo() + "Configuracion", "Columnas",
                                   std::to_string(control.ColumnHeaderCount()));
        for (int32_t i = 1; i <= control.ColumnHeaderCount(); ++i)
            WMZ_FINI::EscribirValorIni(p_strFichero, Prefijo() + "Columna" + std::to_string(i), "Ancho",
                                       rt::DoubleToString(control.ColumnHeaderWidth(i), true));
    } catch (...) {
    }
}

void clsListView::CargarConfiguracion(std::string& p_strFichero) {
    try {
        if (p_strFichero.empty()) p_strFichero = strFicheroConfiguracion;
        if (rt::FileLen(p_strFichero) == 0) return;
        IControlListView& control = Control();
        // Goes by the headers the control has now, so the columns must be added before loading.
        for (int32_t i = 1; i <= control.ColumnHeaderCount(); ++i) {
            const double ancho = rt::Val(
                WMZ_FINI::strLeerValorIni(p_strFichero, Prefijo() + "Columna" + std::to_string(i), "Ancho", "0"));
            // A missing entry reads as "0", and text without a leading number also gives 0; both
            // leave the column's present width alone.
            if (ancho > 0) control.ColumnHeaderWidth(i, static_cast<float>(ancho));
        }
    } catch (...) {
    }
}

// The column definitions and the key counter are untouched, so new rows can be added straight
// away.
void clsListView::Clear() {
    try {
        Control().ClearItems();
    } catch (...) {
    }
}

// Adds the row to the selection; rows already selected are not deselected here.
void clsListView::SeleccionarFila(int32_t p_lngFila) {
    try {
        Control().ListItemSelected(p_lngFila, true);
        Control().EnsureVisible(p_lngFila);
    } catch (...) {
    }
}

// Gives the lowest selected row number. Rows count from 1, so 0 can stand for no selection as well
// as for a failure.
int32_t clsListView::lngElementoSeleccionado() {
    try {
        rt::CollectionPtr seleccionados = rt::Collection::New();
        booElementosSeleccionados(seleccionados);
        return seleccionados->Count() > 0 ? seleccionados->Item(1).ToLng() : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace gescs
