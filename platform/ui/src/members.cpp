/*
 * Holds the members of an object by name, each as a set of closures, and carries out reads,
 * assignments and calls on them. The declaring methods all go through Slot, which gives out a
 * blank entry to fill; Get, Let and Call find the entry again and run the closure that fits.
 * entries_ keeps the order of declaration and index_ leads from the folded name to a position in
 * it, so the two must change together.
 */
#include "ui/members.h"

#include "rt/error.h"
#include "ui/control.h"

namespace ui {

// Folds only the letters A to Z, so "ColumnWidth" becomes "columnwidth" while accented letters
// keep their case and stay distinct.
std::string MemberKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

Members::Entry& Members::Slot(std::string_view name) {
    const std::string key = MemberKey(name);
    auto it = index_.find(key);
    if (it != index_.end()) {
        Entry& e = entries_[it->second];
        // A name declared again keeps its place but loses its old closures. Otherwise a method
        // redeclared as a property would still have its method, which Get and Call prefer.
        e = Entry{std::string(name), {}, {}, {}};
        return e;
    }
    // The size before the push is the position the new entry will have, so this line must stay
    // ahead of push_back.
    index_.emplace(key, entries_.size());
    entries_.push_back(Entry{std::string(name), {}, {}, {}});
    return entries_.back();
}

void Members::Property(std::string_view name, Getter get, Setter set) {
    Entry& e = Slot(name);
    e.get = std::move(get);
    e.set = std::move(set);
}

void Members::Simple(std::string_view name, std::function<rt::Variant()> get,
                     std::function<void(const rt::Variant&)> set) {
    Getter g;
    Setter s;
    // An accessor is wrapped only if there is one: a wrapper around an empty function would look
    // present to Get and Let, and their errors would not be raised.
    if (get) g = [get = std::move(get)](const Args&) { return get(); };
    if (set) s = [set = std::move(set)](const Args&, const rt::Variant& v) { set(v); };
    Property(name, std::move(g), std::move(s));
}

// Sets a minimum only; extra arguments pass through to the closure.
void Members::Need(const Args& args, size_t n) {
    if (args.size() < n) rt::Raise(449);
}

void Members::Indexed(std::string_view name, size_t arity, Getter get, Setter set) {
    Getter g;
    Setter s;
    if (get)
        g = [arity, get = std::move(get)](const Args& i) {
            Need(i, arity);
            return get(i);
        };
    if (set)
        s = [arity, set = std::move(set)](const Args& i, const rt::Variant& v) {
            Need(i, arity);
            set(i, v);
        };
    Property(name, std::move(g), std::move(s));
}

// Keeps a reference to the variable, not a copy, so the variable must live as long as the table
// can be used.
void Members::Field(std::string_view name, rt::Variant& field) {
    Simple(
        name, [&field] { return field; }, [&field](const rt::Variant& v) { field = v; });
}

void Members::Method(std::string_view name, Invoker method) {
    Entry& e = Slot(name);
    e.method = std::move(method);
}

bool Members::Has(std::string_view name) const {
    return index_.count(MemberKey(name)) != 0;
}

bool Members::HasProperty(std::string_view name) const {
    auto it = index_.find(MemberKey(name));
    return it != index_.end() && !entries_[it->second].method;
}

bool Members::HasMethod(std::string_view name) const {
    auto it = index_.find(MemberKey(name));
    return it != index_.end() && entries_[it->second].method;
}

std::vector<std::string> Members::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
}

const Members::Entry& Members::Find(std::string_view name) const {
    auto it = index_.find(MemberKey(name));
    if (it == index_.end()) rt::Raise(rt::err::NoSuchMember);
    return entries_[it->second];
}

rt::Variant Members::Get(std::string_view name, const Args& index) const {
    const Entry& e = Find(name);
    if (e.method) return e.method(index);  // a method read as a property: VB calls it
    if (!e.get) RaiseUi(err::PropertyWriteOnly);
    return e.get(index);
}

void Members::Let(std::string_view name, const rt::Variant& value, const Args& index) const {
    const Entry& e = Find(name);
    // A method cannot be assigned to, and gives the same error as a property without a setter.
    if (e.method || !e.set) RaiseUi(err::PropertyReadOnly);
    e.set(index, value);
}

// A property can be called like a method: its arguments become the index, so calling ColumnWidth
// with 2 reads the width of column 2.
rt::Variant Members::Call(std::string_view name, const Args& args) const {
    const Entry& e = Find(name);
    if (e.method) return e.method(args);
    if (!e.get) RaiseUi(err::PropertyWriteOnly);
    return e.get(args);
}

}  // namespace ui
