#pragma once
// The small windows of the main program (library hq_shell_forms), reached
// by name through the windows layer's form registry (ui::CreateForm) and
// their members by name:
//
//   "F_DEBUG"    the debug window of B_Degub: ModoGrid, ModoTextBox, Valores,
//                strTitulo, strMensaje.
//   "F_MOSTRAR"  the text and message viewer: strTitulo, strFichero,
//                colMensajes, EstiloTexto, EstiloLista, Clear, AddMensaje(text),
//                CargarFichero; prints its lines on the printer chosen in it.
//   "F_ATTCON"   the consultation contact dialog: strIdioma, strDato(key) =
//                datum, booModoLV.
//   "F_ERRORES"  the validation error list: strIdioma, Inicializar(grouped
//                errors, error texts).
//
//     auto visor = ui::CreateForm("F_MOSTRAR");
//     visor->Let("strFichero", ficheroErrores);
//     visor->Call("EstiloTexto");
//     visor->Show(ui::vbModal);

namespace hq {

// Makes F_DEBUG the window the debug displays show (B_Degub).
void InstalarVentanaDepuracion();

}  // namespace hq
