/*
 * Holds a free text within the maximum length of its property by trimming it on each change.
 * Loading sets titles, controls and heading before it paints the value.
 */
#include "F_OBS.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "Capturas.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{
    {"F_OBS", "hq_sections_forms", [] { return ui::qt::New<F_OBS>(); }, &Capturas::PrepararPantallaSeccion}};

}  // namespace

F_OBS::F_OBS() : ConDiseno("F_OBS") {
    On("txt").Change([this](int) { rt::Quietly([&] { Limitar(); }); });
}

void F_OBS::Limitar() {
    if (m_booLimitando || booCargando) return;
    const int32_t maximo = Control("txt", 0)->Get("MaxLength").ToLng();
    if (maximo <= 0) return;
    QPlainTextEdit* caja = ui.txt_0;
    const QString texto = caja->toPlainText();
    // A line break is one character here but counts twice: "ab", a break and "cd" make 6, so a
    // maximum of 5 leaves an excess of 1.
    qsizetype exceso = texto.size() + texto.count(QChar('\n')) - maximo;
    if (exceso <= 0) return;
    QTextCursor cursor = caja->textCursor();
    // The cut grows backwards from the cursor, which after typing or pasting stands behind the new
    // text.
    int fin = cursor.position();
    int inicio = fin;
    while (exceso > 0 && inicio > 0) exceso -= texto[--inicio] == QChar('\n') ? 2 : 1;
    // What the cursor has not reached goes when there is not enough before it.
    if (exceso > 0) fin = static_cast<int>(texto.size());
    // Removing text raises Change again; the flag makes that nested call return at once.
    m_booLimitando = true;
    cursor.setPosition(inicio);
    cursor.setPosition(fin, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    caja->setTextCursor(cursor);
    m_booLimitando = false;
}

void F_OBS::Cargar(rt::Trap& p_Trap) {
    p_Trap.Step([&] { PonerTitulos(); });
    p_Trap.Step([&] { PrepararControles(); });
    p_Trap.Step([&] { Cabecera(); });
    p_Trap.Step([&] { MemPan(); });
}

}  // namespace hq
