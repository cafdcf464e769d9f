#pragma once
// The provisional NIF of a declarant who requests one: "SOLIC" followed by a
// number from 0001 to 9999 that no declarant of the declarations database
// holds. The taken numbers are read with one query, so that choosing one
// costs the same with one declarant or with thousands.
//
//     std::string nif = hq::NifProvisional::strLibre(*VarGlobal::objBDEscritura);
//     ... later, inside the transaction that stores the declarant:
//     nif = hq::NifProvisional::strLibre(*VarGlobal::objBDEscritura, nif);  // still free, or the next one

#include <string>
#include <string_view>

namespace gesbd {
class clsInterfazAlmacDAO36;
}

namespace hq::NifProvisional {

// "SOLIC" and the number written with four digits.
std::string strNif(int p_intNumero);

// `p_strPreferido` when it is a provisional NIF that no declarant holds;
// otherwise the first free one. "" when every number is taken or the
// declarants cannot be read (the storage has shown why).
std::string strLibre(gesbd::clsInterfazAlmacDAO36& p_BD, std::string_view p_strPreferido = {});

}  // namespace hq::NifProvisional
