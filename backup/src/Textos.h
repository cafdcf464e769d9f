#pragma once
// Texts of the backup manager's messages, Spanish and Basque.

namespace gescs::textos {

inline constexpr const char* kTituloDPX = "DPX";
inline constexpr const char* kTituloRestaurar = "Restaurar copia de seguridad";

inline constexpr const char* kSobreescribirC = "El Fichero ya existe ¿Desea sobreescribirlo?";
inline constexpr const char* kSobreescribirE = "Fitxategi hau badago. Gainean idatzi nahi duzu?";
inline constexpr const char* kNoComprimirC = "No se ha podido comprimir el fichero";
inline constexpr const char* kNoComprimirE = "Fitxategia ezin izan da konprimatu";
inline constexpr const char* kNoDescomprimirC = "No se ha podido descomprimir el fichero";
inline constexpr const char* kNoDescomprimirE = "Fitxategia ezin izan da deskonprimatu";
// The key message is Spanish in both languages and shows the manager's key.
inline constexpr const char* kClave1 = "La clave no coincide con la de ésta copia de ";
inline constexpr const char* kClave2 = "seguridad (";

inline constexpr const char* kDanadaC = "El fichero elegido no es una copia de seguridad o está dañado.";
inline constexpr const char* kDanadaE = "Aukeratutako fitxategia ez da segurtasun kopia bat, edo hondatuta dago.";
inline constexpr const char* kNombresC =
    "La copia de seguridad contiene nombres de fichero que no se pueden restaurar en la carpeta de trabajo.";
inline constexpr const char* kNombresE =
    "Segurtasun kopiak lan-karpetan berreskuratu ezin diren fitxategi-izenak ditu.";
inline constexpr const char* kNoBaseDatosC =
    "El fichero guardado en la copia de seguridad no es una base de datos válida.";
inline constexpr const char* kNoBaseDatosE = "Segurtasun kopian gordetako fitxategia ez da datu-base baliozkoa.";
inline constexpr const char* kEnUsoC =
    "La base de datos está abierta en otro programa. Ciérrelo y vuelva a intentarlo.";
inline constexpr const char* kEnUsoE = "Datu-basea beste programa batean irekita dago. Itxi eta saiatu berriro.";
inline constexpr const char* kSinCopiaC =
    "No se ha podido guardar una copia del fichero que se iba a sustituir; no se ha restaurado.";
inline constexpr const char* kSinCopiaE =
    "Ezin izan da ordeztu beharreko fitxategiaren kopia gorde; ez da berreskuratu.";
// A restore that could not put every file in place: what became of the
// working folder, after the reason.
inline constexpr const char* kNadaCambiadoC = "No se ha cambiado ningún fichero de la carpeta de trabajo.";
inline constexpr const char* kNadaCambiadoE = "Lan-karpetako fitxategiak ez dira aldatu.";
inline constexpr const char* kRepuestosC =
    "Los ficheros ya sustituidos se han vuelto a dejar como estaban; no ha cambiado ningún fichero de la "
    "carpeta de trabajo.";
inline constexpr const char* kRepuestosE =
    "Ordeztutako fitxategiak lehen zeuden bezala utzi dira; lan-karpetako fitxategiak ez dira aldatu.";
inline constexpr const char* kSinReponerC =
    "Algunos ficheros ya sustituidos no se han podido volver a dejar como estaban; sus copias están en la "
    "carpeta _bak.";
inline constexpr const char* kSinReponerE =
    "Ordeztutako fitxategi batzuk ezin izan dira lehen zeuden bezala utzi; haien kopiak _bak karpetan daude.";
// A folder or file of the working folder that changed after the checks:
// the first part, its name, the second part.
inline constexpr const char* kCambiadaC1 = "En la carpeta de trabajo, «";
inline constexpr const char* kCambiadaC2 =
    "» ha cambiado durante la restauración: es un enlace, o no es la carpeta o el fichero que era.";
inline constexpr const char* kCambiadaE1 = "Lan-karpetan, «";
inline constexpr const char* kCambiadaE2 =
    "» aldatu egin da berreskuratzean: esteka bat da, edo ez da lehengo karpeta edo fitxategia.";
inline constexpr const char* kCopiaDistintaC =
    "El fichero comprobado ha cambiado antes de ocupar su lugar en la carpeta de trabajo.";
inline constexpr const char* kCopiaDistintaE =
    "Egiaztatutako fitxategia aldatu egin da lan-karpetan bere lekua hartu aurretik.";

// The disk did not confirm a writing, the system's reason after the text:
// the new archive of a save, which has the chosen name but may not be on
// disk; the files a restore put in place, which stay there, with the path
// of each replaced file's safety copy after the second text.
inline constexpr const char* kCopiaSinConfirmarC =
    "El disco no ha confirmado la escritura de la copia de seguridad: puede que el fichero nuevo no esté "
    "en el disco.";
inline constexpr const char* kCopiaSinConfirmarE =
    "Diskoak ez du segurtasun kopiaren idazketa berretsi: baliteke fitxategi berria diskoan ez egotea.";
inline constexpr const char* kRestauradaSinConfirmarC =
    "La base de datos restaurada está en su lugar, pero no se ha podido confirmar su escritura en el disco.";
inline constexpr const char* kRestauradaSinConfirmarE =
    "Berreskuratutako datu-basea bere lekuan dago, baina ezin izan da baieztatu diskoan idatzi denik.";
inline constexpr const char* kCopiaDeLaSustituidaC = "La base de datos sustituida está guardada en: ";
inline constexpr const char* kCopiaDeLaSustituidaE = "Ordeztutako datu-basea hemen gorde da: ";

// An archive name that would take the place of a file of the program; the
// chosen path follows.
inline constexpr const char* kSobrePropioC =
    "No se puede guardar la copia de seguridad sobre un fichero del programa: ";
inline constexpr const char* kSobrePropioE =
    "Ezin da segurtasun kopia programaren fitxategi baten gainean gorde: ";
// A database that cannot be held for the operation, for a cause other than
// another program; the system's reason follows in brackets.
inline constexpr const char* kSoloLecturaC =
    "La base de datos es de sólo lectura y no se puede usar para esta operación.";
inline constexpr const char* kSoloLecturaE =
    "Datu-basea irakurtzeko soilik da, eta ezin da eragiketa honetarako erabili.";
inline constexpr const char* kRutaLargaC =
    "La ruta de la base de datos es demasiado larga y no se puede usar para esta operación.";
inline constexpr const char* kRutaLargaE =
    "Datu-basearen bide-izena luzeegia da, eta ezin da eragiketa honetarako erabili.";
// The verification could not expand a stored file; the reason follows.
inline constexpr const char* kNoComprobarC = "No se ha podido comprobar la copia de seguridad";
inline constexpr const char* kNoComprobarE = "Ezin izan da segurtasun kopia egiaztatu";

}  // namespace gescs::textos
