#pragma once
// The keyed collection of the original runtime: the record, list and map of
// the whole system. Items are numbered from 1 in insertion order and may
// carry a text key, compared without regard to case (Latin-1 letters folded,
// so "TAMAÑO" and "tamaño" are one key). A duplicate key raises error 457, a
// missing key error 5 and a position out of range error 9. Removing an item
// closes up the positions of the later ones. An item is any Variant; objects
// (collections among them) are held by shared reference.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/object.h"
#include "rt/variant.h"

namespace rt {

class Collection;
using CollectionPtr = std::shared_ptr<Collection>;

struct CollectionEntry {
    std::string key;  // as added; "" when none
    Variant value;
    // The key's folded form and its hash, for the collection's key index.
    bool keyed = false;
    std::string folded;
    size_t hash = 0;
};

class Collection : public Object {
  public:
    Collection() = default;
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    static CollectionPtr New() { return std::make_shared<Collection>(); }

    std::string TypeName() const override { return "Collection"; }

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

    // Add(item[, key[, before[, after]]]): `before`/`after` are a position or
    // a key of an existing item (at most one of them); an empty key Variant
    // means no key. A key that is not a text raises 13.
    void Add(Variant item);
    void Add(Variant item, std::string_view key);
    void Add(Variant item, const Variant& key, const Variant& before, const Variant& after = Variant());

    // Item by position (1..Count) or key.
    const Variant& Item(int32_t index) const;
    const Variant& Item(std::string_view key) const;
    const Variant& Item(const char* key) const { return Item(std::string_view(key)); }
    const Variant& Item(const std::string& key) const { return Item(std::string_view(key)); }
    const Variant& Item(const Variant& index) const;
    const Variant& operator[](int32_t index) const { return Item(index); }
    const Variant& operator[](std::string_view key) const { return Item(key); }
    const Variant& operator[](const char* key) const { return Item(std::string_view(key)); }
    const Variant& operator[](const std::string& key) const { return Item(std::string_view(key)); }

    void Remove(int32_t index);
    void Remove(std::string_view key);
    void Remove(const char* key) { Remove(std::string_view(key)); }
    void Remove(const std::string& key) { Remove(std::string_view(key)); }
    void Remove(const Variant& index);
    // Removes every item.
    void Clear();
    // Remove(key) then Add(item, key) in one step: the keyed item takes the
    // new value and goes to the end, its key now written as given. A missing
    // key raises 5 and changes nothing.
    void ReplaceAtEnd(std::string_view key, Variant item);

    // Conveniences the original lacked (it used the error trap for them).
    bool Contains(std::string_view key) const;
    // The key an item was added with ("" when none).
    std::string KeyAt(int32_t index) const;
    // The item as a nested collection (error 13 when it is something else).
    CollectionPtr ColAt(int32_t index) const { return Item(index).Col(); }
    CollectionPtr Col(std::string_view key) const { return Item(key).Col(); }

    // Iteration in position order over the item values.
    class const_iterator {
      public:
        using value_type = Variant;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const Variant& operator*() const { return (*it_)->value; }
        const Variant* operator->() const { return &(*it_)->value; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }
        bool operator!=(const const_iterator& o) const { return it_ != o.it_; }

      private:
        friend class Collection;
        explicit const_iterator(std::vector<CollectionEntry*>::const_iterator it) : it_(it) {}
        std::vector<CollectionEntry*>::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

  private:
    size_t PositionOf(const Variant& index) const;  // 0-based; raises 5/9/13
    size_t PositionOfKey(std::string_view key) const;
    // `key` null: an item without a key.
    void InsertAt(size_t pos, Variant item, const std::string_view* key);
    // A free entry: one removed earlier, or the next of the last block (a new
    // block, as large as all the earlier ones together, when it is full).
    CollectionEntry* TakeEntry();

    // The items in position order. The entries themselves live in blocks the
    // collection owns and never move, so a reference to an item stays valid
    // until that item is removed, however many items are added meanwhile;
    // and a row of a few items costs a few allocations, not one per item.
    std::vector<CollectionEntry*> items_;
    std::unique_ptr<CollectionEntry[]> first_;
    std::vector<std::unique_ptr<CollectionEntry[]>> more_;
    size_t capacity_ = 0;   // entries in all blocks
    size_t lastUsed_ = 0;   // entries handed out of the last block
    size_t lastSize_ = 0;   // size of the last block
    std::vector<CollectionEntry*> free_;

    // The keyed entries by folded key: an open-addressed table of the
    // entries themselves (linear probing, at most half full), so that adding
    // and removing keyed items allocates nothing once the table has grown,
    // and a key is looked up as given, folded while it is hashed and compared.
    CollectionEntry* FindKey(std::string_view key) const;
    void IndexKey(CollectionEntry* entry);
    void UnindexKey(CollectionEntry* entry);
    std::vector<CollectionEntry*> slots_;
    size_t keyed_ = 0;
};

// Builds a collection of the given items without keys: Items({"A", "B"}).
CollectionPtr Items(std::initializer_list<Variant> items);

}  // namespace rt
