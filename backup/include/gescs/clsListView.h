#pragma once
// The wrapper of one list view control in report view: sets it up, adds
// columns and keeps a definition of each (shown or not), adds rows from
// collections of values matched to the columns by position, sorts by a
// column with a mark in its title, reports and sets the selection, and
// keeps the column widths in an INI file between runs.

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/object.h"

namespace gescs {

// What the wrapper needs of a list view control. Column headers and rows
// are numbered from 1; widths are in twips; alignments 0 left, 1 right, 2
// centred.
class IControlListView {
  public:
    virtual ~IControlListView() = default;
    virtual std::string Name() const = 0;

    virtual void HideSelection(bool p_booValor) = 0;
    virtual void FullRowSelect(bool p_booValor) = 0;
    virtual void GridLines(bool p_booValor) = 0;
    virtual void MultiSelect(bool p_booValor) = 0;
    virtual void ViewReport() = 0;
    // With the sorting switch on, the control keeps its rows in the order of
    // the texts of the sort column.
    virtual void Sorted(bool p_booValor) = 0;
    virtual bool Sorted() const = 0;
    virtual void LabelEditManual() = 0;

    virtual int32_t ColumnHeaderCount() const = 0;
    virtual void AddColumnHeader(std::string_view p_strKey, std::string_view p_strTexto) = 0;
    virtual std::string ColumnHeaderKey(int32_t p_lngColumna) const = 0;
    virtual void ColumnHeaderText(int32_t p_lngColumna, std::string_view p_strTexto) = 0;
    virtual void ColumnHeaderAlignment(int32_t p_lngColumna, int32_t p_lngAlineacion) = 0;
    virtual float ColumnHeaderWidth(int32_t p_lngColumna) const = 0;
    virtual void ColumnHeaderWidth(int32_t p_lngColumna, float p_sngAncho) = 0;

    // The sort column, from 0, and the direction (0 ascending, 1 descending).
    virtual int32_t SortKey() const = 0;
    virtual void SortKey(int32_t p_lngColumna) = 0;
    virtual int32_t SortOrder() const = 0;
    virtual void SortOrder(int32_t p_lngOrden) = 0;

    virtual int32_t ListItemCount() const = 0;
    // Adds a row at the end (or, with sorting on, in its place) with its key
    // and text; answers a number that names the row from then on, whatever
    // its position.
    virtual int32_t AddListItem(std::string_view p_strKey, std::string_view p_strTexto) = 0;
    virtual void ItemIcon(int32_t p_lngItem, int32_t p_lngIcono) = 0;
    // The row's sub-item from 1 (the second column's text).
    virtual void ItemSubItem(int32_t p_lngItem, int32_t p_lngSubItem, std::string_view p_strTexto) = 0;
    virtual void ItemSelected(int32_t p_lngItem, bool p_booValor) = 0;
    // By position: the rows as they are shown, from 1.
    virtual bool ListItemSelected(int32_t p_lngFila) const = 0;
    virtual void ListItemSelected(int32_t p_lngFila, bool p_booValor) = 0;
    virtual void EnsureVisible(int32_t p_lngFila) = 0;
    virtual void ClearItems() = 0;
};

class clsListView : public rt::Object {
  public:
    clsListView();
    std::string TypeName() const override { return "clsListView"; }

    // The list's name, prefix of the INI sections ("" gives none).
    std::string strNombre;
    // The INI file of the column widths; Conectar sets it when empty.
    std::string strFicheroConfiguracion;

    // Sets the control's sorting switch.
    void booPermitirOrdenar(bool p_booValor);
    // Binds the control (which belongs to its window); with
    // `p_booInicializar` gives it report view, full-row selection, grid
    // lines, multiple selection, a selection kept visible, manual label
    // editing and the sorting switch. An empty INI path becomes the
    // library's folder, the control's name and ".INI".
    void Conectar(IControlListView* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar);
    // Adds a row: the n-th value of the collection belongs to the n-th
    // column added; values of hidden columns are skipped, the first shown
    // one is the row's text and the others its sub-items. A value beyond the
    // columns shows a box titled "Agregar Fila" and ends the row: False.
    bool booAgregarFila(const rt::CollectionPtr& p_colFila, std::string_view p_strKey, int32_t p_lngIcono);
    void AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion);
    void AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho);
    // Adds a column: it takes the next key ("K_0", "K_1", ...) and a
    // definition in every case, and a column header only when visible (the
    // first header is always left-aligned; -1 leaves alignment or width as
    // the control has them).
    bool booAgregarColumna(std::string_view p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlineacion,
                           bool p_booVisible);
    // A click on the header with that number: sorts by it, inverting the
    // order on a repeated click.
    void ColumnClick(int32_t p_lngColumnHeader);
    // Chooses the sort column (from 1) or, for the same column and
    // `p_booInvertirOrden`, inverts the direction; with sorting on, marks the
    // column's title with " +" or " -".
    void OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden);
    // Appends the number of every selected row, in row order.
    bool booElementosSeleccionados(const rt::CollectionPtr& p_colElementos);
    void SeleccionarTodos();
    // The number of columns and their widths in the INI file (an empty path
    // is replaced by strFicheroConfiguracion, in the caller's variable too):
    // sections "<name> - Configuracion" (key "Columnas") and
    // "<name> - Columna<n>" (key "Ancho").
    void GuardarConfiguracion(std::string& p_strFichero);
    // Applies the widths stored above 0; a missing or empty file changes
    // nothing.
    void CargarConfiguracion(std::string& p_strFichero);
    // Removes every row; columns and definitions stay.
    void Clear();
    // Selects the row and scrolls it into view.
    void SeleccionarFila(int32_t p_lngFila);
    // The first selected row, 0 when none.
    int32_t lngElementoSeleccionado();

    // The column definitions, keyed by column key, in order of addition:
    // {"TITULO", "VISIBLE", "KEY"}.
    const rt::CollectionPtr& colDefiniciones() const { return colDefiniciones_; }

  private:
    IControlListView& Control();
    std::string Prefijo() const;

    IControlListView* control_ = nullptr;
    rt::CollectionPtr colDefiniciones_;
    int32_t lngContador_ = 0;
};

}  // namespace gescs
