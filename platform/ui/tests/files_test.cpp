// The controls of the backup dialogs: list view, drive, folder and file
// lists, and the common dialog's file chooser.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>

#include "rt/error.h"
#include "test_forms.h"
#include "test_support.h"
#include "ui/qt/commondialog.h"
#include "ui/qt/filelists.h"
#include "ui/qt/listview.h"
#include "ui/testing/driver.h"

namespace {

using dpx::test::ErrorOf;
using dpx::test::TempDir;
using ui::test::D;
using ui::testforms::F_ARCHIVOS;
using Lines = std::vector<std::string>;

// Everything goes through Call, Get and Let by name, with indexes in the trailing list. Columns
// and rows count from 1, but sub-item n belongs to column n + 1, so sub-item 1 is "Nombre".
TEST(ListView, ColumnsRowsAndSubItems) {
    auto f = ui::testforms::Shown<F_ARCHIVOS>();
    auto lvw = f->Control("lvwLista");
    EXPECT_EQ(lvw->TypeName(), "ListView");
    // The arguments are key, title, width in twips and alignment, and the result is the 1-based
    // index of the new column.
    EXPECT_EQ(lvw->Call("AddColumn", {"K_0", "NIF", 1500, 1}).ToLng(), 1);
    EXPECT_EQ(lvw->Call("AddColumn", {"K_1", "Nombre", 3000, 2}).ToLng(), 2);
    lvw->Call("AddColumn", {"K_2", "Importe"});
    EXPECT_EQ(lvw->Get("ColumnAlignment", {1}).ToLng(), 0);  // the first column stays left
    EXPECT_EQ(lvw->Get("ColumnAlignment", {2}).ToLng(), 2);
    EXPECT_EQ(lvw->Get("ColumnWidth", {2}).ToLng(), 3000);
    // 1515 twips are exactly 101 pixels at 15 twips a pixel, so the value reads back the same even
    // if it goes through pixels.
    lvw->Let("ColumnWidth", 1515, {1});
    EXPECT_EQ(lvw->Get("ColumnWidth", {1}).ToLng(), 1515);
    EXPECT_EQ(lvw->Get("ColumnKey", {3}).ToStr(), "K_2");
    for (const char* nif : {"B3", "A1", "C2"}) {
        // AddItem returns the row it made, and that number addresses the sub-item on the next
        // line.
        const int row = lvw->Call("AddItem", {std::string("k") + nif, nif}).ToLng();
        lvw->Let("SubItem", std::string("Nombre ") + nif, {row, 1});
    }
    EXPECT_EQ(lvw->Get("ItemCount").ToLng(), 3);
    // Sorting is still off, so rows stand in the order added (B3, A1, C2) and row 2 is A1.
    EXPECT_EQ(lvw->Get("SubItem", {2, 1}).ToStr(), "Nombre A1");
    EXPECT_FALSE(lvw->Get("Selected", {1}).ToBool());
    // Keys are unique: "kA1" already belongs to the second row.
    EXPECT_EQ(ErrorOf([&] { lvw->Call("AddItem", {"kA1", "otra"}); }), 35602);
    // Three columns allow sub-items up to 2; number 3 would need a fourth column.
    EXPECT_EQ(ErrorOf([&] { lvw->Get("SubItem", {1, 3}); }), ui::err::InvalidPropertyIndex);
    // With the sorting switch on, rows follow the sort column.
    lvw->Let("SortKey", 0);
    // Turning Sorted on reorders the rows already there: B3, A1, C2 become A1, B3, C2.
    lvw->Let("Sorted", true);
    EXPECT_EQ(lvw->Get("ItemText", {1}).ToStr(), "A1");
    // Order 1 is descending and takes effect at once, without setting Sorted again.
    lvw->Let("SortOrder", 1);
    EXPECT_EQ(lvw->Get("ItemText", {1}).ToStr(), "C2");
    // Clear empties the rows but keeps the three columns.
    lvw->Call("Clear");
    EXPECT_EQ(lvw->Get("ItemCount").ToLng(), 0);
    EXPECT_EQ(lvw->Get("ColumnCount").ToLng(), 3);
}

// A column added without a width shows its title and its texts whole (it
// grows beyond the default width when they need it); a column whose width
// was given or set keeps it.
TEST(ListView, AColumnWithoutAWidthShowsItsTextsWhole) {
    auto f = ui::testforms::Shown<F_ARCHIVOS>();
    auto lvw = f->Control("lvwLista");
    // The pixel sizes of the header sections are read from the Qt widget itself, so the control is
    // cast down to its Qt side.
    auto* w = dynamic_cast<ui::qt::ListViewWidget*>(dynamic_cast<ui::qt::Control&>(*lvw).Widget());
    ASSERT_NE(w, nullptr);
    lvw->Call("AddColumn", {"K_0", "NIF"});
    lvw->Call("AddColumn", {"K_1", "Apellidos y nombre de quien declara"});
    lvw->Call("AddColumn", {"K_2", "Nombre", 1000});
    // The short title fits the default width of 1440 twips (96 pixels), so this column does not
    // grow.
    EXPECT_EQ(lvw->Get("ColumnWidth", {1}).ToLng(), 1440);
    const std::string largo = "ZUBIZARRETA ETXEBERRIA-GOIKOETXEA, MARIA DEL PILAR";
    const int row = lvw->Call("AddItem", {"", "12345678Z"}).ToLng();
    // The same long text goes into column 2, which has no width, and column 3, which was given
    // 1000; only the first may grow.
    lvw->Let("SubItem", largo, {row, 1});
    lvw->Let("SubItem", largo, {row, 2});
    const QFontMetrics fm(w->font());
    // Only a lower bound is checked, because the exact width depends on the font and the margins.
    EXPECT_GE(w->header()->sectionSize(1), fm.horizontalAdvance(QString::fromStdString(largo)));
    // The title is measured with the header's own font metrics, which may differ from those of the
    // rows.
    EXPECT_GE(w->header()->sectionSize(1),
              w->header()->fontMetrics().horizontalAdvance("Apellidos y nombre de quien declara"));
    // The grown width is also what callers read by name, converted from pixels to twips.
    EXPECT_EQ(lvw->Get("ColumnWidth", {2}).ToLng(), ui::qt::PixelsToTwips(w->header()->sectionSize(1)));
    EXPECT_EQ(lvw->Get("ColumnWidth", {1}).ToLng(), 1440);
    EXPECT_EQ(lvw->Get("ColumnWidth", {3}).ToLng(), 1000);
    // Once set, the width stays whatever the texts.
    lvw->Let("ColumnWidth", 900, {2});
    // Twice the text would widen a column that still followed its contents.
    lvw->Let("SubItem", largo + largo, {row, 1});
    EXPECT_EQ(lvw->Get("ColumnWidth", {2}).ToLng(), 900);
}

TEST(ListView, SelectionAndClicks) {
    auto f = ui::testforms::Shown<F_ARCHIVOS>();
    auto lvw = f->Control("lvwLista");
    lvw->Call("AddColumn", {"K_0", "NIF"});
    lvw->Call("AddColumn", {"K_1", "Nombre"});
    // Five rows share the empty key without an error, so the rule of unique keys leaves empty keys
    // out.
    for (int i = 1; i <= 5; ++i) lvw->Call("AddItem", {"", "fila " + std::to_string(i)});
    lvw->Let("MultiSelect", true);
    lvw->Let("Selected", true, {2});
    // With MultiSelect on, selecting row 5 leaves row 2 selected.
    lvw->Let("Selected", true, {5});
    EXPECT_TRUE(lvw->Get("Selected", {2}).ToBool());
    EXPECT_TRUE(lvw->Get("Selected", {5}).ToBool());
    std::vector<int> columns;
    f->On("lvwLista", "ColumnClick", [&](ui::EventArgs& e) { columns.push_back(e.values.at(0).ToLng()); });
    // For the driver, row 0 is the header; the event carries the 1-based column.
    D().Click(*lvw, 0, 2);
    EXPECT_EQ(columns, std::vector<int>{2});
    D().Click(*lvw, 3, 1);
    // The log still covers the header click, so exactly one pair here shows that a header click
    // raises neither event. ItemClick comes before Click.
    EXPECT_EQ(D().Log().Of({"ItemClick", "Click"}), (Lines{"lvwLista.ItemClick", "lvwLista.Click"}));
    EXPECT_TRUE(lvw->Get("Selected", {3}).ToBool());
}

// A folder made anew for each test. Its names mix upper and lower case to try sorting and
// patterns, and the dot names must stay out of the lists.
struct Folder {
    TempDir dir;
    Folder() {
        QDir d(QString::fromStdString(dir.str()));
        d.mkdir("Copias");
        d.mkdir("antiguas");
        d.mkdir(".oculta");
        for (const char* n : {"a.DPX", "b.dpx", "c.txt", "SIN_EXTENSION", ".hidden"}) dpx::test::WriteBytes(dir.file(n), "x");
    }
};

TEST(FileLists, FoldersAndFilesOfThePath) {
    Folder folder;
    auto f = ui::testforms::Shown<F_ARCHIVOS>();
    auto carpeta = f->Control("Carpeta");
    auto archivo = f->Control("Archivo");
    EXPECT_EQ(f->Control("Unidad")->Get("Drive").ToStr(), "/");
    carpeta->Let("Path", folder.dir.str());
    EXPECT_EQ(carpeta->Get("Path").ToStr(), folder.dir.str());
    // Index -1 is the open folder itself; the sub-folders start at 0 and ListCount counts only
    // them.
    EXPECT_EQ(carpeta->Get("List", {-1}).ToStr(), folder.dir.str());
    // Three sub-folders were made, but ".oculta" is hidden and not counted.
    EXPECT_EQ(carpeta->Get("ListCount").ToLng(), 2);
    EXPECT_EQ(carpeta->Get("List", {0}).ToStr(), folder.dir.file("antiguas"));  // sorted, case ignored
    EXPECT_EQ(carpeta->Get("List", {1}).ToStr(), folder.dir.file("Copias"));
    EXPECT_EQ(carpeta->Get("ListIndex").ToLng(), -1);
    EXPECT_EQ(ErrorOf([&] { carpeta->Let("Path", folder.dir.file("no_hay")); }), rt::err::PathNotFound);

    // The form has no handler that links the two lists, so the file list needs its own Path.
    archivo->Let("Path", folder.dir.str());
    // Reads the whole list afresh at each call, so it serves again after each change of pattern.
    auto names = [&] {
        Lines out;
        for (int i = 0; i < archivo->Get("ListCount").ToLng(); ++i) out.push_back(archivo->Get("List", {i}).ToStr());
        return out;
    };
    EXPECT_EQ(names(), (Lines{"a.DPX", "b.dpx", "c.txt", "SIN_EXTENSION"}));
    // Patterns ignore case: "*.DPX" also finds "b.dpx".
    archivo->Let("Pattern", "*.DPX");
    EXPECT_EQ(names(), (Lines{"a.DPX", "b.dpx"}));
    // A semicolon separates patterns. The result is sorted by name as a whole, not grouped by
    // pattern.
    archivo->Let("Pattern", "*.txt;*.DPX");
    EXPECT_EQ(names(), (Lines{"a.DPX", "b.dpx", "c.txt"}));
    EXPECT_EQ(archivo->Get("FileName").ToStr(), "");
    // Rows count from 0 here, so row 1 is "b.dpx". Until this click no file is chosen and FileName
    // is empty.
    D().Click(*archivo, 1, 0);
    EXPECT_EQ(archivo->Get("FileName").ToStr(), "b.dpx");
    EXPECT_EQ(D().Log().Of({"PatternChange", "Click"}),
              (Lines{"Archivo.PatternChange", "Archivo.PatternChange", "Archivo.Click"}));
}

TEST(FileLists, ADoubleClickOpensAFolder) {
    Folder folder;
    auto f = ui::testforms::Shown<F_ARCHIVOS>();
    auto carpeta = f->Control("Carpeta");
    std::string opened;
    // Reading Path inside the handler shows that it already holds the new folder when Change is
    // raised.
    f->On("Carpeta", "Change", [&](ui::EventArgs&) { opened = carpeta->Get("Path").ToStr(); });
    carpeta->Let("Path", folder.dir.str());
    // Leaves only the events of the double click in the log.
    D().Log().Clear();
    // Row of the first sub-folder: after the folders from the root down.
    auto* list = f->ui.Carpeta;
    // The widget's rows also hold the parent folders, unlike List. For a path /tmp/x they would be
    // /, tmp, x, antiguas, Copias: count 5, so "antiguas" is row 3.
    const int row = list->count() - 2;
    D().DoubleClick(*carpeta, row);
    EXPECT_EQ(opened, folder.dir.file("antiguas"));
    EXPECT_EQ(D().Log().Of({"Change"}), Lines{"Carpeta.Change"});
}

TEST(CommonDialog, SaveAsksBeforeReplacingAFile) {
    Folder folder;
    auto f = ui::testforms::Shown<F_ARCHIVOS>();
    auto cdl = f->Control("cdlDialogo");
    cdl->Let("DialogTitle", "Guardar copia");
    cdl->Let("InitDir", folder.dir.str());
    cdl->Let("Filter", "Copia de seguridad (*.DPX)|*.DPX|Todos los archivos (*.*)|*.*");
    cdl->Let("Flags", ui::qt::cdlOFNOverwritePrompt | ui::qt::cdlOFNHideReadOnly);
    // The script must be registered before ShowSave, which returns only once the dialog has
    // closed.
    D().ExpectModal("CommonDialog", [&](ui::qt::Form& m) {
        auto& chooser = static_cast<ui::qt::CommonDialogForm&>(m);
        EXPECT_EQ(m.Caption(), "Guardar copia");
        // The answer is set before Choose, because the question box opens inside that call.
        D().AnswerBox(rt::vbNo);
        chooser.Choose("a.DPX");
        EXPECT_TRUE(m.Loaded());  // not replaced: still choosing
        ASSERT_EQ(D().Boxes()->Count(), 1u);
        EXPECT_EQ(D().Boxes()->Last().prompt, "a.DPX ya existe.\r\n¿Desea reemplazarlo?");
        EXPECT_EQ(D().Boxes()->Last().Buttons(), rt::vbYesNo);
        D().AnswerBox(rt::vbYes);
        chooser.Choose("a.DPX");
    });
    cdl->Call("ShowSave");
    // The bare name chosen is completed with InitDir; FileTitle keeps the name without the folder.
    EXPECT_EQ(cdl->Get("FileName").ToStr(), folder.dir.file("a.DPX"));
    EXPECT_EQ(cdl->Get("FileTitle").ToStr(), "a.DPX");
    // A new name needs no question; the default extension is added.
    cdl->Let("DefaultExt", "DPX");
    D().ExpectFileDialog(folder.dir.file("nueva"));
    cdl->Call("ShowSave");
    EXPECT_EQ(cdl->Get("FileName").ToStr(), folder.dir.file("nueva.DPX"));
    // The count is still the two questions of the first save, so "nueva" raised none.
    EXPECT_EQ(D().Boxes()->Count(), 2u);
}

TEST(CommonDialog, OpenWantsAnExistingFileAndCancelCanRaise) {
    Folder folder;
    auto f = ui::testforms::Shown<F_ARCHIVOS>();
    auto cdl = f->Control("cdlDialogo");
    cdl->Let("InitDir", folder.dir.str());
    cdl->Let("Flags", ui::qt::cdlOFNFileMustExist);
    cdl->Let("FileName", "");
    D().ExpectModal("CommonDialog", [&](ui::qt::Form& m) {
        auto& chooser = static_cast<ui::qt::CommonDialogForm&>(m);
        // With cdlOFNFileMustExist a missing name brings a message and leaves the dialog open, so
        // the same script can choose again.
        chooser.Choose("falta.DPX");
        EXPECT_TRUE(m.Loaded());
        EXPECT_NE(D().Boxes()->Last().prompt.find("No se encuentra el archivo"), std::string::npos);
        chooser.Choose("c.txt");
    });
    cdl->Call("ShowOpen");
    EXPECT_EQ(cdl->Get("FileName").ToStr(), folder.dir.file("c.txt"));
    // Cancelled: FileName stays; with CancelError the caller gets 32755.
    D().ExpectFileDialogCancel();
    cdl->Call("ShowOpen");
    // Without CancelError a cancelled dialog returns normally, so the caller sees the earlier file
    // name again.
    EXPECT_EQ(cdl->Get("FileName").ToStr(), folder.dir.file("c.txt"));
    cdl->Let("CancelError", true);
    // Each cancelled showing is announced separately, so this second one needs its own call.
    D().ExpectFileDialogCancel();
    EXPECT_EQ(ErrorOf([&] { cdl->Call("ShowOpen"); }), ui::err::CancelError);
}

}  // namespace
