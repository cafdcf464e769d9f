// The runtime's text conversions: any text read as a number or a date, and
// any pattern applied to any value, answer or raise the runtime's own error,
// nothing else.
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz_support.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/variant.h"

namespace {

// A refusal by one conversion ends only its own call, so the later ones still run; exceptions
// other than rt::RuntimeError pass through.
template <class F>
void Try(F&& f) {
    try {
        f();
    } catch (const rt::RuntimeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // A backslash followed by a character other than a backslash ends the string early, which
    // leaves bytes for the pattern.
    const std::string text = input.ConsumeRandomLengthString(256);
    const std::string pattern = input.ConsumeRandomLengthString(64);
    // This yields finite doubles only, so infinity has to be added by hand to the values below.
    const double number = input.ConsumeFloatingPoint<double>();

    const rt::Variant v(text);
    Try([&] { (void)rt::Val(text); });
    Try([&] { (void)rt::ParseDouble(text); });
    Try([&] { (void)rt::ParseCurrency(text); });
    Try([&] { (void)rt::IsNumericText(text); });
    Try([&] { (void)rt::ParseDate(text); });
    Try([&] { (void)rt::IsDateText(text); });
    Try([&] { (void)rt::CDbl(v); });
    Try([&] { (void)rt::CCur(v); });
    Try([&] { (void)rt::CLng(v); });
    Try([&] { (void)rt::CInt(v); });
    Try([&] { (void)rt::CBool(v); });
    // DateToString runs only when CDate accepts the text.
    Try([&] { (void)rt::DateToString(rt::CDate(v)); });

    // Built outside Try, so constructing these values must not raise even an rt::RuntimeError.
    const rt::Variant values[] = {
        v,
        rt::Variant(number),
        rt::Variant(static_cast<float>(number)),
        rt::Variant(std::numeric_limits<double>::infinity()),
        rt::Variant(rt::Date(number)),
        rt::Variant(rt::Date::FromCivil({2004, 2, 29, 23, 59, 59})),
        rt::Variant(static_cast<int32_t>(size)),
        rt::Variant(rt::Null),
        rt::Variant(),
    };
    for (const rt::Variant& value : values) Try([&] { (void)rt::Format(value, pattern); });
    // FromDouble runs inside the lambda, so its runtime error is caught too.
    Try([&] { (void)rt::Format(rt::Variant(rt::Currency::FromDouble(number)), pattern); });
    // The second argument stays within 0 to 7: 13 input bytes give 5.
    Try([&] { (void)rt::RoundHalfEven(number, static_cast<int>(size % 8)); });
    Try([&] { (void)rt::DoubleToString(number); });
    return 0;
}
