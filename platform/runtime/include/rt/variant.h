#pragma once
// Variant: a value together with its type, as the original runtime's Variant.
// The type numbers are the OLE Automation codes that messages quote
// ("Variable de tipo no tratable '5'").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "rt/currency.h"
#include "rt/date.h"
#include "rt/object.h"

namespace rt {

enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Byte = 17,
};

struct NullValue {
    friend constexpr bool operator==(NullValue, NullValue) { return true; }
};
inline constexpr NullValue Null{};

class Collection;

class Variant {
  public:
    Variant() = default;
    Variant(NullValue) : v_(NullValue{}) {}
    Variant(bool b) : v_(b) {}
    Variant(int16_t i) : v_(i) {}
    Variant(int32_t l) : v_(l) {}
    // A 64-bit integer is stored as Long; outside its range raises error 6.
    Variant(int64_t l);
    Variant(uint8_t b) : v_(b) {}
    Variant(float f) : v_(f) {}
    Variant(double d) : v_(d) {}
    Variant(Currency c) : v_(c) {}
    Variant(Date d) : v_(d) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(std::string_view s) : v_(std::string(s)) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(ObjectPtr o) : v_(std::move(o)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(std::shared_ptr<T> o) : v_(ObjectPtr(std::move(o))) {}

    VarType Type() const;
    int VarTypeCode() const { return static_cast<int>(Type()); }
    // The runtime's TypeName: "Empty", "Null", "Integer", "Long", "String"...
    std::string TypeName() const;

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsNull() const { return std::holds_alternative<NullValue>(v_); }
    bool IsObject() const { return std::holds_alternative<ObjectPtr>(v_); }
    bool IsString() const { return std::holds_alternative<std::string>(v_); }
    // Numeric types, Boolean and Date count as numbers here (not strings).
    bool IsNumericType() const;

    // Direct access to a value of the exact type; type mismatch (13) otherwise.
    const std::string& Str() const;
    int32_t Lng() const;
    int16_t Int() const;
    Currency Cur() const;
    bool Bool() const;
    double Dbl() const;
    Date Dt() const;
    const ObjectPtr& Obj() const;
    // The object as a given class; error 13 when it is another class, 91 when
    // the variant holds no object (Nothing).
    template <class T>
    std::shared_ptr<T> As() const {
        auto p = std::dynamic_pointer_cast<T>(Obj());
        if (!p) ThrowTypeMismatch();
        return p;
    }
    std::shared_ptr<Collection> Col() const;

    // Conversions with the original runtime's rules (locale-aware for text):
    // CStr, CLng, CInt, CCur, CDbl, CBool, CDate. Empty converts to 0 / "" /
    // False; Null raises 94; a text that is no number raises 13; out of range
    // raises 6.
    std::string ToStr() const;
    int32_t ToLng() const;
    int16_t ToInt() const;
    Currency ToCur() const;
    double ToDbl() const;
    bool ToBool() const;
    Date ToDate() const;

    const auto& raw() const { return v_; }

    // Strict equality of type and value (objects by identity).
    bool SameAs(const Variant& o) const;

  private:
    [[noreturn]] static void ThrowTypeMismatch();
    std::variant<std::monostate, NullValue, int16_t, int32_t, float, double, Currency, Date, std::string,
                 ObjectPtr, bool, uint8_t>
        v_;
};

// Free-function forms, as the system's code calls them.
inline std::string CStr(const Variant& v) {
    return v.ToStr();
}
inline int32_t CLng(const Variant& v) {
    return v.ToLng();
}
inline int16_t CInt(const Variant& v) {
    return v.ToInt();
}
inline Currency CCur(const Variant& v) {
    return v.ToCur();
}
inline double CDbl(const Variant& v) {
    return v.ToDbl();
}
inline bool CBool(const Variant& v) {
    return v.ToBool();
}
inline Date CDate(const Variant& v) {
    return v.ToDate();
}
inline int VarTypeOf(const Variant& v) {
    return v.VarTypeCode();
}
inline bool IsEmpty(const Variant& v) {
    return v.IsEmpty();
}
inline bool IsNull(const Variant& v) {
    return v.IsNull();
}
inline bool IsObject(const Variant& v) {
    return v.IsObject();
}

// Comparison with the runtime's rules for variants: numbers with numbers by
// value, texts with texts by binary order, a number with a text that holds a
// number by value (otherwise the number is smaller); Empty is 0 or "". Null
// compares as unknown: the result is nullopt.
std::optional<int> CompareVariants(const Variant& a, const Variant& b);

}  // namespace rt
