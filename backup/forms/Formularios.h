#pragma once
// The windows of the backup library: the save dialog F_GUARDAR, the open
// dialog F_ELEGIR and the restore preview F_INFORME_CS, each a layout file
// and a behaviour class over the windows layer. The library installs them
// as the backup manager's services when it is loaded.

#include <string>
#include <vector>

#include "gescs/Dialogos.h"
#include "gescs/InformeCS.h"
#include "gescs/Servicios.h"
#include "ui/qt/form.h"
#include "ui/qt/listview.h"
#include "ui_F_ELEGIR.h"
#include "ui_F_GUARDAR.h"
#include "ui_F_INFORME_CS.h"

namespace gespan {
class clsManejadorControles;
}

namespace gescs::formularios {

class F_GUARDAR : public ui::qt::FormOf<Ui::F_GUARDAR> {
  public:
    F_GUARDAR();

    bool booAceptar = false;
    std::string strPathDefecto;
    std::string strArchivoDefecto;
    std::string strIdioma = "C";
    // The chosen folder and name, the name with the extension ".DPX".
    std::string strArchivoEscogido() const;

  protected:
    void Form_Load() override;

  private:
    void cmd_Click(int p_intIndice);
    std::string carpeta_, nombre_;
};

class F_ELEGIR : public ui::qt::FormOf<Ui::F_ELEGIR> {
  public:
    F_ELEGIR();

    bool booAceptar = false;
    std::string strPathDefecto;
    std::string strIdioma = "C";
    // Patterns added before the form loads come first, "*.*" last.
    void AddExtension(std::string_view p_strWildCard, std::string_view p_strDes_Cas, std::string_view p_StrDes_Eus);
    std::string strArchivoEscogido() const;

  protected:
    void Form_Load() override;

  private:
    void Cmd_Click(int p_intIndice);
    std::vector<dialogos::Extension> extensiones_;
    std::string carpeta_, nombre_;
};

// The list view control LtCS as the list wrapper drives it. Rows keep the
// number they were given whatever their place once sorted.
class ListaQt : public IControlListView {
  public:
    explicit ListaQt(ui::qt::ListViewWidget* p_Lista) : lista_(p_Lista) {}
    std::string Name() const override;
    void HideSelection(bool v) override { lista_->SetHideSelection(v); }
    void FullRowSelect(bool v) override { lista_->SetFullRowSelect(v); }
    void GridLines(bool v) override { lista_->SetGridLines(v); }
    void MultiSelect(bool v) override { lista_->SetMultiSelect(v); }
    void ViewReport() override {}
    void Sorted(bool v) override { lista_->SetSorted(v); }
    bool Sorted() const override { return lista_->Sorted(); }
    void LabelEditManual() override { lista_->SetLabelEdit(1); }
    int32_t ColumnHeaderCount() const override { return lista_->ColumnCount(); }
    void AddColumnHeader(std::string_view p_strKey, std::string_view p_strTexto) override;
    std::string ColumnHeaderKey(int32_t p_lngColumna) const override;
    void ColumnHeaderText(int32_t p_lngColumna, std::string_view p_strTexto) override;
    void ColumnHeaderAlignment(int32_t p_lngColumna, int32_t p_lngAlineacion) override {
        lista_->SetColumnAlignment(p_lngColumna, p_lngAlineacion);
    }
    float ColumnHeaderWidth(int32_t p_lngColumna) const override {
        return static_cast<float>(lista_->ColumnWidth(p_lngColumna));
    }
    void ColumnHeaderWidth(int32_t p_lngColumna, float p_sngAncho) override {
        lista_->SetColumnWidth(p_lngColumna, p_sngAncho);
    }
    int32_t SortKey() const override { return lista_->SortKey(); }
    void SortKey(int32_t p_lngColumna) override { lista_->SetSortKey(p_lngColumna); }
    int32_t SortOrder() const override { return lista_->SortOrder(); }
    void SortOrder(int32_t p_lngOrden) override { lista_->SetSortOrder(p_lngOrden); }
    int32_t ListItemCount() const override { return lista_->Count(); }
    int32_t AddListItem(std::string_view p_strKey, std::string_view p_strTexto) override;
    // The preview adds its rows without icons and the window has no picture
    // list for a number to name: a row keeps no icon.
    void ItemIcon(int32_t, int32_t) override {}
    void ItemSubItem(int32_t p_lngItem, int32_t p_lngSubItem, std::string_view p_strTexto) override;
    void ItemSelected(int32_t p_lngItem, bool p_booValor) override;
    bool ListItemSelected(int32_t p_lngFila) const override { return lista_->Selected(p_lngFila); }
    void ListItemSelected(int32_t p_lngFila, bool p_booValor) override { lista_->SetSelected(p_lngFila, p_booValor); }
    void EnsureVisible(int32_t p_lngFila) override { lista_->EnsureVisible(p_lngFila); }
    void ClearItems() override;

  private:
    int Fila(int32_t p_lngItem) const;
    ui::qt::ListViewWidget* lista_;
    std::vector<QTreeWidgetItem*> filas_;
};

class F_INFORME_CS : public ui::qt::FormOf<Ui::F_INFORME_CS> {
  public:
    F_INFORME_CS();
    ~F_INFORME_CS() override;
    InformeCS informe;

  protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;

  private:
    class Vista;
    std::unique_ptr<Vista> vista_;
    std::unique_ptr<gespan::clsManejadorControles> manejador_;
};

// The backup manager's services over these windows and the screen.
ServiciosCopia ServiciosVentanas();

}  // namespace gescs::formularios
