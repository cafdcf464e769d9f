#include "rt/variant.h"

#include <cmath>
#include <limits>

#include "rt/collection.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/text.h"

namespace rt {

Variant::Variant(int64_t l) {
    if (l < std::numeric_limits<int32_t>::min() || l > std::numeric_limits<int32_t>::max())
        Raise(err::Overflow);
    v_ = static_cast<int32_t>(l);
}

void Variant::ThrowTypeMismatch() {
    Raise(err::TypeMismatch);
}

VarType Variant::Type() const {
    switch (v_.index()) {
        case 0:
            return VarType::Empty;
        case 1:
            return VarType::Null;
        case 2:
            return VarType::Integer;
        case 3:
            return VarType::Long;
        case 4:
            return VarType::Single;
        case 5:
            return VarType::Double;
        case 6:
            return VarType::Currency;
        case 7:
            return VarType::Date;
        case 8:
            return VarType::String;
        case 9:
            return VarType::Object;
        case 10:
            return VarType::Boolean;
        case 11:
            return VarType::Byte;
    }
    return VarType::Empty;
}

std::string Variant::TypeName() const {
    switch (Type()) {
        case VarType::Empty:
            return "Empty";
        case VarType::Null:
            return "Null";
        case VarType::Integer:
            return "Integer";
        case VarType::Long:
            return "Long";
        case VarType::Single:
            return "Single";
        case VarType::Double:
            return "Double";
        case VarType::Currency:
            return "Currency";
        case VarType::Date:
            return "Date";
        case VarType::String:
            return "String";
        case VarType::Object: {
            const auto& o = std::get<ObjectPtr>(v_);
            return o ? o->TypeName() : "Nothing";
        }
        case VarType::Boolean:
            return "Boolean";
        case VarType::Byte:
            return "Byte";
        default:
            return "Unknown";
    }
}

bool Variant::IsNumericType() const {
    switch (Type()) {
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
        case VarType::Date:
        case VarType::Boolean:
        case VarType::Byte:
            return true;
        default:
            return false;
    }
}

const std::string& Variant::Str() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    ThrowTypeMismatch();
}
int32_t Variant::Lng() const {
    if (auto p = std::get_if<int32_t>(&v_)) return *p;
    ThrowTypeMismatch();
}
int16_t Variant::Int() const {
    if (auto p = std::get_if<int16_t>(&v_)) return *p;
    ThrowTypeMismatch();
}
Currency Variant::Cur() const {
    if (auto p = std::get_if<Currency>(&v_)) return *p;
    ThrowTypeMismatch();
}
bool Variant::Bool() const {
    if (auto p = std::get_if<bool>(&v_)) return *p;
    ThrowTypeMismatch();
}
double Variant::Dbl() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    ThrowTypeMismatch();
}
Date Variant::Dt() const {
    if (auto p = std::get_if<Date>(&v_)) return *p;
    ThrowTypeMismatch();
}
const ObjectPtr& Variant::Obj() const {
    if (auto p = std::get_if<ObjectPtr>(&v_)) {
        if (!*p) Raise(err::ObjectNotSet);
        return *p;
    }
    Raise(err::ObjectRequired);
}

std::shared_ptr<Collection> Variant::Col() const {
    return As<Collection>();
}

std::string Variant::ToStr() const {
    const Locale& loc = CurrentLocale();
    switch (Type()) {
        case VarType::Empty:
            return "";
        case VarType::Null:
            Raise(err::InvalidUseOfNull);
        case VarType::Integer:
            return std::to_string(std::get<int16_t>(v_));
        case VarType::Long:
            return std::to_string(std::get<int32_t>(v_));
        case VarType::Byte:
            return std::to_string(std::get<uint8_t>(v_));
        case VarType::Single:
            return DoubleToString(std::get<float>(v_), true);
        case VarType::Double:
            return DoubleToString(std::get<double>(v_));
        case VarType::Currency:
            return std::get<Currency>(v_).ToString(loc.decimalSeparator);
        case VarType::Date:
            return DateToString(std::get<Date>(v_));
        case VarType::String:
            return std::get<std::string>(v_);
        case VarType::Boolean:
            return std::get<bool>(v_) ? loc.trueText : loc.falseText;
        case VarType::Object:
            Raise(err::TypeMismatch);
        default:
            Raise(err::TypeMismatch);
    }
}

double Variant::ToDbl() const {
    switch (Type()) {
        case VarType::Empty:
            return 0;
        case VarType::Null:
            Raise(err::InvalidUseOfNull);
        case VarType::Integer:
            return std::get<int16_t>(v_);
        case VarType::Long:
            return std::get<int32_t>(v_);
        case VarType::Byte:
            return std::get<uint8_t>(v_);
        case VarType::Single:
            return std::get<float>(v_);
        case VarType::Double:
            return std::get<double>(v_);
        case VarType::Currency:
            return std::get<Currency>(v_).ToDouble();
        case VarType::Date:
            return std::get<Date>(v_).serial();
        case VarType::Boolean:
            return std::get<bool>(v_) ? -1 : 0;
        case VarType::String: {
            const auto& s = std::get<std::string>(v_);
            if (auto d = ParseDouble(s)) return *d;
            if (auto dt = ParseDate(s)) return dt->serial();
            Raise(err::TypeMismatch);
        }
        default:
            Raise(err::TypeMismatch);
    }
}

int32_t Variant::ToLng() const {
    switch (Type()) {
        case VarType::Integer:
            return std::get<int16_t>(v_);
        case VarType::Long:
            return std::get<int32_t>(v_);
        case VarType::Byte:
            return std::get<uint8_t>(v_);
        case VarType::Boolean:
            return std::get<bool>(v_) ? -1 : 0;
        case VarType::Currency: {
            const Currency r = std::get<Currency>(v_).RoundHalfEven(0);
            const int64_t u = r.Units();
            if (u < std::numeric_limits<int32_t>::min() || u > std::numeric_limits<int32_t>::max())
                Raise(err::Overflow);
            return static_cast<int32_t>(u);
        }
        case VarType::String: {
            // Whole texts convert exactly, without a trip through double.
            const auto& s = std::get<std::string>(v_);
            if (auto c = ParseCurrency(s)) {
                return Variant(*c).ToLng();
            }
            return DoubleToLong(ToDbl());
        }
        default:
            return DoubleToLong(ToDbl());
    }
}

int16_t Variant::ToInt() const {
    const int32_t l =
        Type() == VarType::Double || Type() == VarType::Single ? DoubleToInteger(ToDbl()) : ToLng();
    if (l < -32768 || l > 32767) Raise(err::Overflow);
    return static_cast<int16_t>(l);
}

Currency Variant::ToCur() const {
    switch (Type()) {
        case VarType::Empty:
            return Currency();
        case VarType::Null:
            Raise(err::InvalidUseOfNull);
        case VarType::Integer:
            return Currency::FromUnits(std::get<int16_t>(v_));
        case VarType::Long:
            return Currency::FromUnits(std::get<int32_t>(v_));
        case VarType::Byte:
            return Currency::FromUnits(std::get<uint8_t>(v_));
        case VarType::Boolean:
            return Currency::FromUnits(std::get<bool>(v_) ? -1 : 0);
        case VarType::Currency:
            return std::get<Currency>(v_);
        case VarType::Single:
            return Currency::FromDouble(static_cast<double>(std::get<float>(v_)));
        case VarType::Double:
            return Currency::FromDouble(std::get<double>(v_));
        case VarType::Date:
            return Currency::FromDouble(std::get<Date>(v_).serial());
        case VarType::String: {
            const auto& s = std::get<std::string>(v_);
            if (auto c = ParseCurrency(s)) return *c;
            if (auto dt = ParseDate(s)) return Currency::FromDouble(dt->serial());
            Raise(err::TypeMismatch);
        }
        default:
            Raise(err::TypeMismatch);
    }
}

bool Variant::ToBool() const {
    switch (Type()) {
        case VarType::Boolean:
            return std::get<bool>(v_);
        case VarType::Empty:
            return false;
        case VarType::Null:
            Raise(err::InvalidUseOfNull);
        case VarType::String: {
            const auto& s = std::get<std::string>(v_);
            const Locale& loc = CurrentLocale();
            if (EqualsNoCase(s, loc.trueText) || EqualsNoCase(s, "True") || EqualsNoCase(s, "#TRUE#"))
                return true;
            if (EqualsNoCase(s, loc.falseText) || EqualsNoCase(s, "False") || EqualsNoCase(s, "#FALSE#"))
                return false;
            if (auto d = ParseDouble(s)) return *d != 0;
            Raise(err::TypeMismatch);
        }
        case VarType::Currency:
            return !std::get<Currency>(v_).IsZero();
        default:
            return ToDbl() != 0;
    }
}

Date Variant::ToDate() const {
    switch (Type()) {
        case VarType::Date:
            return std::get<Date>(v_);
        case VarType::Null:
            Raise(err::InvalidUseOfNull);
        case VarType::String: {
            const auto& s = std::get<std::string>(v_);
            if (auto d = ParseDate(s)) return *d;
            if (auto n = ParseDouble(s)) return Date::FromSerial(*n);
            Raise(err::TypeMismatch);
        }
        case VarType::Object:
            Raise(err::TypeMismatch);
        default:
            return Date::FromSerial(ToDbl());
    }
}

bool Variant::SameAs(const Variant& o) const {
    return v_ == o.v_;
}

std::optional<int> CompareVariants(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return std::nullopt;
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
    const bool aStr = a.IsString(), bStr = b.IsString();
    if (aStr && bStr) {
        const int c = a.Str().compare(b.Str());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.IsEmpty() && bStr) return b.Str().empty() ? 0 : -1;
    if (b.IsEmpty() && aStr) return a.Str().empty() ? 0 : 1;
    if (aStr || bStr) {
        const Variant& s = aStr ? a : b;
        const Variant& n = aStr ? b : a;
        auto d = ParseDouble(s.Str());
        if (!d) return aStr ? 1 : -1;  // a number is smaller than a text
        const int c = cmp(*d, n.ToDbl());
        return aStr ? c : -c;
    }
    if (a.Type() == VarType::Currency || b.Type() == VarType::Currency) {
        if ((a.Type() == VarType::Currency || a.Type() == VarType::Long || a.Type() == VarType::Integer ||
             a.IsEmpty()) &&
            (b.Type() == VarType::Currency || b.Type() == VarType::Long || b.Type() == VarType::Integer ||
             b.IsEmpty()))
            return cmp(a.ToCur(), b.ToCur());
    }
    return cmp(a.ToDbl(), b.ToDbl());
}

}  // namespace rt
