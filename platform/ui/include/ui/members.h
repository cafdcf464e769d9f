#pragma once
// Members reached by name, as the original runtime's late binding reached
// them: properties that can be read and written (some indexed, as
// TextMatrix(row, col)) and methods with arguments. Names are looked up
// without regard to case. A member a table does not hold raises error 438
// and changes nothing; writing a read-only property raises 383 and reading
// a write-only one 394.
//
// Controls, forms and user controls keep one table each: the controls of
// the layer declare theirs once per class, a form's behaviour class and a
// user control declare their own members (F_LISTA.strTitulo,
// ctlTextBox.lngMaxLength) on top of what the layer gives them.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/variant.h"

namespace ui {

using Args = std::vector<rt::Variant>;

class Members {
  public:
    using Getter = std::function<rt::Variant(const Args& index)>;
    using Setter = std::function<void(const Args& index, const rt::Variant& value)>;
    using Invoker = std::function<rt::Variant(const Args& args)>;

    // A property; leave `get` or `set` empty for a write-only or read-only one.
    // Declaring a name again replaces the earlier declaration.
    void Property(std::string_view name, Getter get, Setter set = {});
    // A property without index arguments, in the short form.
    void Simple(std::string_view name, std::function<rt::Variant()> get,
                std::function<void(const rt::Variant&)> set = {});
    // A property with `arity` index arguments (TextMatrix(row, col) has 2);
    // fewer arguments raise error 449.
    void Indexed(std::string_view name, size_t arity, Getter get, Setter set = {});
    // A public field of the behaviour class, read and written as a Variant.
    void Field(std::string_view name, rt::Variant& field);
    void Method(std::string_view name, Invoker method);

    bool Has(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    bool HasMethod(std::string_view name) const;
    // The names in the order they were first declared, as spelled there.
    std::vector<std::string> Names() const;

    rt::Variant Get(std::string_view name, const Args& index = {}) const;
    void Let(std::string_view name, const rt::Variant& value, const Args& index = {}) const;
    rt::Variant Call(std::string_view name, const Args& args = {}) const;

    // Error 449 (an argument that is not optional) unless there are `n`.
    static void Need(const Args& args, size_t n);

  private:
    struct Entry {
        std::string name;
        Getter get;
        Setter set;
        Invoker method;
    };
    const Entry& Find(std::string_view name) const;
    Entry& Slot(std::string_view name);

    std::unordered_map<std::string, size_t> index_;
    std::vector<Entry> entries_;
};

// The lookup key of a member name: ASCII letters folded to lower case.
std::string MemberKey(std::string_view name);

}  // namespace ui
