// Class table of the print module's build.
#include "Fabricas.h"

namespace uqgen {

namespace {
constexpr const char* kLib = "QJM03604_uqGen40";

const rt::ClassRegistration registro{
    {kLib, "QJM03604_uqGen40.clsValNIF", "{AC96DBA5-0BC0-4EB6-A410-713D5CE24614}",
     "{1D40FC82-5BDA-4F14-9276-1B4CBD762AEC}", ids::Crear<clsValNIF>},
    {kLib, "QJM03604_uqGen40.ClsValNifIntra", "{02ADA7A2-E991-4251-9424-69E8D16F1D9E}",
     "{05E499D8-9C1A-411F-8F27-FBFFC898AD86}", ids::Crear<ClsValNifIntra>},
    {kLib, "QJM03604_uqGen40.clsValFecha", "{DD4D4920-328A-4B89-A1E7-97DC2E4A47C2}",
     "{EBEB22DA-DADE-4064-8D95-06360AAE854A}", ids::Crear<clsValFecha>},
    {kLib, "QJM03604_uqGen40.clsValNumero", "{394A3F71-0643-45DB-97A5-5802E3DADF02}",
     "{FAC91CDA-8560-410B-8E7B-4829F22670FC}", ids::Crear<clsValNumero>},
    {kLib, "QJM03604_uqGen40.clsValNumFijo", "{C993591E-B221-4682-BDB3-6BC2537744CF}",
     "{562AB324-AEE4-4EE4-90A1-2E3CDF4A9DB0}", ids::Crear<clsValNumFijo>},
    {kLib, "QJM03604_uqGen40.clsValBanco", "{97C8C2F3-9DFE-4EFD-8B77-FBDE05B0F7B2}",
     "{A8740684-7561-4DB6-B310-6E8F4CE93965}", ids::Crear<clsValBanco>},
    {kLib, "QJM03604_uqGen40.clsColeccion", "{6B8AA986-5036-4373-A6A9-68F7BCF9D174}",
     "{C299F298-1B6B-45D3-89DB-2318B8225A1D}", ids::Crear<clsColeccion>},
    {kLib, "QJM03604_uqGen40.clsTextoIdioma", "{112C9D6C-D19F-496D-8CB8-F93CC2B1C3E2}",
     "{C4CC4661-66CB-448A-9FEF-8F4E5B828E95}", ids::Crear<clsTextoIdioma>},
    {kLib, "QJM03604_uqGen40.clsColPropiedades", "{7FD6C758-3203-489C-9422-F529717A4373}",
     "{8CA23556-7980-4868-9583-E3DD63E31268}", ids::Crear<clsColPropiedades>},
    {kLib, "QJM03604_uqGen40.iObserver", "{96ABBDA5-CA7A-4F82-A4AC-C66492D4DE4A}",
     "{9D2C9CF3-93A1-4089-99AC-8356A7AEABA1}", ids::Crear<iObserver>},
    {kLib, "QJM03604_uqGen40.iObservable", "{C8124965-5481-48FB-8745-125ACBB3DA15}",
     "{109CE10C-A52B-41A2-877D-5562CD54ACDD}", ids::Crear<iObservable>},
    {kLib, "QJM03604_uqGen40.clsFicheroTemporal", "{E956706C-ABDC-4B85-B921-A20728B30272}",
     "{40DEEA29-3610-4332-86E0-EB6BAF6ECF0E}", ids::Crear<clsFicheroTemporal>},
    {kLib, "QJM03604_uqGen40.clsFicheroUnico", "{70A95A9B-6277-44CB-AB57-2F023A2B7FB5}",
     "{30AB804D-D1BF-4128-8E51-7602ED984C76}", ids::Crear<clsFicheroUnico>},
    {kLib, "QJM03604_uqGen40.General", "{1705D79A-AA03-408C-A7B8-BF777DB6D6C1}",
     "{9064E9D1-5EC1-4DBA-BD90-40F8EE2A7B5A}", ids::Crear<General>},
};
}  // namespace

const char* NombreBiblioteca() {
    return kLib;
}

}  // namespace uqgen
