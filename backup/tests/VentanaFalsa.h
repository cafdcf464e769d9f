/*
 * Keeps in public members everything a report does to its window and list, so that a test can read
 * it afterwards. VentanaFalsa has two faces over the same state: through one interface the
 * launcher's values go straight into the InformeCS it owns, and through the other that report
 * reads and writes the entries of controles and the rows of lista. MostrarYEsperar joins the two
 * by loading the report with the window itself as argument. The list keeps its rows in display
 * order and sorts them again after each change that can move them.
 */
#pragma once
// A list view control and a preview window without a screen, for the
// report's tests: they keep what the report sets, as the real controls
// would show it.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gescs/InformeCS.h"
#include "gescs/Servicios.h"
#include "gescs/clsListView.h"

namespace gescstest {

// Rows are addressed in two ways: by the id that AddListItem returned, which survives sorting, and
// by position in filas counted from 1, which does not. Column headers also count from 1, while the
// sort column and the sub-items count from 0, with 0 being the row's own text.
class ListaFalsa : public gescs::IControlListView {
  public:
    struct Cabecera {
        std::string clave, texto;
        int32_t alineacion = 0;
        float ancho = 1440;
    };
    struct Fila {
        int32_t id;
        std::string clave;
        std::vector<std::string> textos;
        int32_t icono = -1;
        bool seleccionada = true;  // a new item of the control is selected
    };

    std::string nombre = "LtCS";
    std::vector<std::string> ajustes;  // the settings made, in order
    bool ordenada = false;
    // columnaOrden indexes textos from 0; sentido 0 sorts ascending and other values descending.
    int32_t columnaOrden = 0, sentido = 0;
    std::vector<Cabecera> cabeceras;
    std::vector<Fila> filas;

    std::string Name() const override { return nombre; }
    void HideSelection(bool v) override { ajustes.push_back(std::string("HideSelection=") + (v ? "1" : "0")); }
    void FullRowSelect(bool v) override { ajustes.push_back(std::string("FullRowSelect=") + (v ? "1" : "0")); }
    void GridLines(bool v) override { ajustes.push_back(std::string("GridLines=") + (v ? "1" : "0")); }
    void MultiSelect(bool v) override { ajustes.push_back(std::string("MultiSelect=") + (v ? "1" : "0")); }
    void ViewReport() override { ajustes.push_back("View=Report"); }
    void Sorted(bool v) override {
        ajustes.push_back(std::string("Sorted=") + (v ? "1" : "0"));
        // Set before Ordenar, which does nothing while the flag is false; switching sorting off
        // leaves the rows in their present order.
        ordenada = v;
        Ordenar();
    }
    bool Sorted() const override { return ordenada; }
    void LabelEditManual() override { ajustes.push_back("LabelEdit=Manual"); }
    int32_t ColumnHeaderCount() const override { return static_cast<int32_t>(cabeceras.size()); }
    void AddColumnHeader(std::string_view k, std::string_view t) override {
        cabeceras.push_back({std::string(k), std::string(t)});
    }
    // Header 1 is cabeceras[0]. A number of 0 turns into a huge index in the cast, so at() throws
    // for it as it does past the end.
    std::string ColumnHeaderKey(int32_t i) const override { return cabeceras.at(static_cast<size_t>(i - 1)).clave; }
    void ColumnHeaderText(int32_t i, std::string_view t) override { cabeceras.at(static_cast<size_t>(i - 1)).texto = t; }
    void ColumnHeaderAlignment(int32_t i, int32_t a) override { cabeceras.at(static_cast<size_t>(i - 1)).alineacion = a; }
    float ColumnHeaderWidth(int32_t i) const override { return cabeceras.at(static_cast<size_t>(i - 1)).ancho; }
    void ColumnHeaderWidth(int32_t i, float w) override { cabeceras.at(static_cast<size_t>(i - 1)).ancho = w; }
    int32_t SortKey() const override { return columnaOrden; }
    void SortKey(int32_t c) override {
        columnaOrden = c;
        Ordenar();
    }
    int32_t SortOrder() const override { return sentido; }
    void SortOrder(int32_t s) override {
        sentido = s;
        Ordenar();
    }
    int32_t ListItemCount() const override { return static_cast<int32_t>(filas.size()); }
    int32_t AddListItem(std::string_view k, std::string_view t) override {
        // Ids start at 1 and are not used again even after ClearItems, since ultimo_ only grows.
        // With sorting on the row may land anywhere, which is why the id is returned and not a
        // position.
        filas.push_back({++ultimo_, std::string(k), {std::string(t)}});
        Ordenar();
        return ultimo_;
    }
    void ItemIcon(int32_t id, int32_t i) override { Item(id).icono = i; }
    void ItemSubItem(int32_t id, int32_t s, std::string_view t) override {
        auto& textos = Item(id).textos;
        // Skipped sub-items are filled with empty texts: setting sub-item 2 on a row that has only
        // its own text grows textos from 1 to 3.
        if (textos.size() <= static_cast<size_t>(s)) textos.resize(static_cast<size_t>(s) + 1);
        textos[static_cast<size_t>(s)] = t;
        // Sorting may put another row in this slot, so the reference textos must not be used after
        // it.
        Ordenar();
    }
    void ItemSelected(int32_t id, bool v) override { Item(id).seleccionada = v; }
    // f is the present position in the sorted rows, from 1, not the id that ItemSelected takes.
    bool ListItemSelected(int32_t f) const override { return filas.at(static_cast<size_t>(f - 1)).seleccionada; }
    void ListItemSelected(int32_t f, bool v) override { filas.at(static_cast<size_t>(f - 1)).seleccionada = v; }
    void EnsureVisible(int32_t f) override { visible = f; }
    void ClearItems() override { filas.clear(); }

    int32_t visible = 0;
    // The rows as "text|sub-item|..." lines.
    std::string Texto() const;

  private:
    Fila& Item(int32_t id);
    void Ordenar();
    int32_t ultimo_ = 0;
};

// The preview window F_INFORME_CS with the positions and sizes of its
// design, around the report's behaviour; as the launcher shows it, it loads,
// then answers as told and unloads.
class VentanaFalsa : public gescs::IVentanaInforme, public gescs::IVentanaInformeCS {
  public:
    // The pair of nombre and indice identifies a control, since several share a name. Its place in
    // controles is a separate number, counted from 0, which Tag and CaptionControl take.
    struct Control {
        std::string nombre;
        int32_t indice;
        std::string tag, caption;
        int32_t top, alto;
        bool visible = true;
    };
    VentanaFalsa();

    // The launcher's setters write straight into its fields, so values set before MostrarYEsperar
    // are there when the report loads.
    gescs::InformeCS informe;
    ListaFalsa lista;
    std::string titulo = "F_INFORME_CS";
    std::vector<Control> controles;
    // The button the user presses: 0 Accept, 1 Cancel, -1 the close box.
    int32_t boton = 0;
    // Runs once the window has unloaded, with the window as it was left.
    std::function<void(const VentanaFalsa&)> alCerrar;

    // Throws std::out_of_range when no control has both the name and the index. The reference
    // points into controles and is lost if that vector grows.
    const Control& De(const std::string& nombre, int32_t indice) const;

    // IVentanaInforme
    void strBDE(std::string_view v) override { informe.strBDE = v; }
    void strBDL(std::string_view v) override { informe.strBDL = v; }
    void strConfiguracion(std::string_view v) override { informe.strConfiguracion = v; }
    void strRutaCs(std::string_view v) override { informe.strRutaCs = v; }
    void strIdioma(std::string_view v) override { informe.strIdioma = v; }
    void colConsultas(const rt::CollectionPtr& c) override { informe.colConsultas = c; }
    void MostrarYEsperar() override;
    bool booAceptar() const override { return informe.booAceptar; }

    // IVentanaInformeCS
    void Caption(std::string_view t) override { titulo = t; }
    int32_t NumeroControles() const override { return static_cast<int32_t>(controles.size()); }
    std::string Tag(int32_t i) const override { return controles.at(static_cast<size_t>(i)).tag; }
    void CaptionControl(int32_t i, std::string_view t) override { controles.at(static_cast<size_t>(i)).caption = t; }
    std::string CaptionDe(std::string_view n, int32_t i) const override { return De(std::string(n), i).caption; }
    void CaptionDe(std::string_view n, int32_t i, std::string_view t) override { Mut(n, i).caption = t; }
    int32_t Top(std::string_view n, int32_t i) const override { return De(std::string(n), i).top; }
    void Top(std::string_view n, int32_t i, int32_t v) override { Mut(n, i).top = v; }
    int32_t Height(std::string_view n, int32_t i) const override { return De(std::string(n), i).alto; }
    void Height(std::string_view n, int32_t i, int32_t v) override { Mut(n, i).alto = v; }
    void Visible(std::string_view n, int32_t i, bool v) override { Mut(n, i).visible = v; }
    gescs::IControlListView& LtCS() override { return lista; }

  private:
    // Reuses the search of De; the cast only drops the const that De adds, as Mut can be called
    // only on a window that is not const.
    Control& Mut(std::string_view n, int32_t i) { return const_cast<Control&>(De(std::string(n), i)); }
};

}  // namespace gescstest
