#include "rt/collection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "rt/error.h"
#include "rt/text.h"

namespace rt {

void Collection::Add(Variant item) {
    InsertAt(items_.size(), std::move(item), nullptr);
}

void Collection::Add(Variant item, std::string_view key) {
    InsertAt(items_.size(), std::move(item), &key);
}

void Collection::Add(Variant item, const Variant& key, const Variant& before, const Variant& after) {
    const bool hasBefore = !before.IsEmpty();
    const bool hasAfter = !after.IsEmpty();
    if (hasBefore && hasAfter) Raise(err::InvalidCall);
    if (!key.IsEmpty() && !key.IsString()) {
        // Numeric keys are refused as the original did.
        Raise(err::TypeMismatch);
    }
    size_t pos = items_.size();
    if (hasBefore) pos = PositionOf(before);
    if (hasAfter) pos = PositionOf(after) + 1;
    if (key.IsEmpty()) {
        InsertAt(pos, std::move(item), nullptr);
    } else {
        const std::string_view texto = key.Str();
        InsertAt(pos, std::move(item), &texto);
    }
}

namespace {

constexpr size_t kFirstBlock = 8;
// Up to this many items, a key is found by comparing it with each one.
constexpr size_t kDirectKeys = 8;

bool IsAscii(std::string_view key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Eight bytes of a key, ASCII capitals turned to small letters (bytes beyond
// ASCII are left alone).
uint64_t Lowered(uint64_t x) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t low7 = x & ~kHigh;
    const uint64_t fromA = low7 + 0x3F3F3F3F3F3F3F3Full;  // bit 7 set from 'A' on
    const uint64_t pastZ = low7 + 0x2525252525252525ull;  // bit 7 set past 'Z'
    const uint64_t capital = fromA & ~pastZ & ~x & kHigh;
    return x | (capital >> 2);
}

uint64_t Chunk(std::string_view s, size_t at) {
    uint64_t x = 0;
    std::memcpy(&x, s.data() + at, std::min<size_t>(8, s.size() - at));
    return x;
}

uint64_t Mix(uint64_t h, uint64_t x) {
    h ^= x + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

// A key beyond ASCII is folded first; an ASCII one is lowered as it is read,
// eight bytes at a time, so that looking a key up costs no copy of it.
size_t FoldedHash(std::string_view key) {
    if (!IsAscii(key)) {
        const std::string folded = FoldKey(key);
        return std::hash<std::string_view>()(folded);
    }
    uint64_t h = key.size();
    for (size_t at = 0; at < key.size(); at += 8) h = Mix(h, Lowered(Chunk(key, at)));
    return static_cast<size_t>(h ^ (h >> 29));
}

bool FoldedEqual(std::string_view a, std::string_view b) {
    if (!IsAscii(a) || !IsAscii(b)) return FoldKey(a) == FoldKey(b);
    if (a.size() != b.size()) return false;
    for (size_t at = 0; at < a.size(); at += 8)
        if (Lowered(Chunk(a, at)) != Lowered(Chunk(b, at))) return false;
    return true;
}

// The folded form of a key into `out`, reusing its room.
void FoldInto(std::string_view key, std::string& out) {
    if (!IsAscii(key)) {
        out = FoldKey(key);
        return;
    }
    out.assign(key);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
}

}  // namespace

CollectionEntry* Collection::FindKey(std::string_view key) const {
    if (keyed_ == 0) return nullptr;
    // In a record of a few items (an instance, a row) comparing the keys
    // themselves costs less than hashing the one asked for.
    if (items_.size() <= kDirectKeys && IsAscii(key)) {
        for (CollectionEntry* e : items_)
            // An ASCII key folds to its own length.
            if (e->keyed && e->folded.size() == key.size() && FoldedEqual(e->folded, key)) return e;
        return nullptr;
    }
    const size_t h = FoldedHash(key);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask; slots_[i]; i = (i + 1) & mask)
        if (slots_[i]->hash == h && FoldedEqual(slots_[i]->folded, key)) return slots_[i];
    return nullptr;
}

void Collection::IndexKey(CollectionEntry* entry) {
    if ((keyed_ + 1) * 2 > slots_.size()) {
        std::vector<CollectionEntry*> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, nullptr);
        const size_t mask = slots_.size() - 1;
        for (CollectionEntry* e : old) {
            if (!e) continue;
            size_t i = e->hash & mask;
            while (slots_[i]) i = (i + 1) & mask;
            slots_[i] = e;
        }
    }
    const size_t mask = slots_.size() - 1;
    size_t i = entry->hash & mask;
    while (slots_[i]) i = (i + 1) & mask;
    slots_[i] = entry;
    ++keyed_;
}

void Collection::UnindexKey(CollectionEntry* entry) {
    const size_t mask = slots_.size() - 1;
    size_t j = entry->hash & mask;
    while (slots_[j] != entry) j = (j + 1) & mask;
    // Backward shift: the entries after the gap that may fill it move in.
    slots_[j] = nullptr;
    for (size_t k = (j + 1) & mask; slots_[k]; k = (k + 1) & mask) {
        const size_t home = slots_[k]->hash & mask;
        const bool betweenGapAndHere = j < k ? (home > j && home <= k) : (home > j || home <= k);
        if (betweenGapAndHere) continue;
        slots_[j] = slots_[k];
        slots_[k] = nullptr;
        j = k;
    }
    --keyed_;
}

CollectionEntry* Collection::TakeEntry() {
    if (!free_.empty()) {
        CollectionEntry* e = free_.back();
        free_.pop_back();
        return e;
    }
    if (lastUsed_ == lastSize_) {
        const size_t size = capacity_ == 0 ? kFirstBlock : capacity_;
        items_.reserve(capacity_ + size);
        if (!first_) {
            first_ = std::make_unique<CollectionEntry[]>(size);
        } else {
            more_.push_back(std::make_unique<CollectionEntry[]>(size));
        }
        capacity_ += size;
        lastSize_ = size;
        lastUsed_ = 0;
    }
    CollectionEntry* last = more_.empty() ? first_.get() : more_.back().get();
    return &last[lastUsed_++];
}

void Collection::InsertAt(size_t pos, Variant item, const std::string_view* key) {
    if (key && FindKey(*key)) Raise(err::DuplicateKey);
    CollectionEntry* entry = TakeEntry();
    entry->value = std::move(item);
    if (key) {
        entry->key.assign(*key);
        FoldInto(*key, entry->folded);
        entry->hash = FoldedHash(entry->folded);
        entry->keyed = true;
        IndexKey(entry);
    }
    // Every entry handed out has its place reserved in items_.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), entry);
}

size_t Collection::PositionOfKey(std::string_view key) const {
    const CollectionEntry* entry = FindKey(key);
    if (!entry) Raise(err::InvalidCall);
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i] == entry) return i;
    Raise(err::InvalidCall);
}

size_t Collection::PositionOf(const Variant& index) const {
    if (index.IsString()) return PositionOfKey(index.Str());
    if (index.IsNull() || index.IsObject()) Raise(err::TypeMismatch);
    const double d = index.ToDbl();
    const int64_t n = static_cast<int64_t>(std::llround(d));
    if (n < 1 || n > static_cast<int64_t>(items_.size())) Raise(err::SubscriptOutOfRange);
    return static_cast<size_t>(n - 1);
}

const Variant& Collection::Item(int32_t index) const {
    if (index < 1 || index > Count()) Raise(err::SubscriptOutOfRange);
    return items_[static_cast<size_t>(index - 1)]->value;
}

const Variant& Collection::Item(std::string_view key) const {
    const CollectionEntry* entry = FindKey(key);
    if (!entry) Raise(err::InvalidCall);
    return entry->value;
}

const Variant& Collection::Item(const Variant& index) const {
    if (index.IsString()) return Item(index.Str());
    return items_[PositionOf(index)]->value;
}

void Collection::Remove(int32_t index) {
    Remove(Variant(index));
}

void Collection::Remove(std::string_view key) {
    Remove(Variant(key));
}

void Collection::Remove(const Variant& index) {
    const size_t pos = PositionOf(index);
    CollectionEntry* entry = items_[pos];
    if (entry->keyed) UnindexKey(entry);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    // The value goes once the collection is whole again: releasing it may run
    // code that looks at this collection.
    Variant gone = std::move(entry->value);
    entry->value = Variant();
    entry->key.clear();
    entry->folded.clear();
    entry->keyed = false;
    free_.push_back(entry);
}

void Collection::ReplaceAtEnd(std::string_view key, Variant item) {
    const size_t pos = PositionOfKey(key);
    CollectionEntry* entry = items_[pos];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    items_.push_back(entry);
    // The key folds to the same text, so the entry keeps its place in the
    // key index.
    entry->key.assign(key);
    // The old value goes once the collection is whole again, as in Remove.
    Variant gone = std::exchange(entry->value, std::move(item));
}

void Collection::Clear() {
    std::unique_ptr<CollectionEntry[]> gone = std::move(first_);
    std::vector<std::unique_ptr<CollectionEntry[]>> goneToo = std::move(more_);
    more_.clear();
    items_.clear();
    free_.clear();
    slots_.clear();
    keyed_ = 0;
    capacity_ = lastUsed_ = lastSize_ = 0;
}

bool Collection::Contains(std::string_view key) const {
    return FindKey(key) != nullptr;
}

std::string Collection::KeyAt(int32_t index) const {
    if (index < 1 || index > Count()) Raise(err::SubscriptOutOfRange);
    return items_[static_cast<size_t>(index - 1)]->key;
}

CollectionPtr Items(std::initializer_list<Variant> items) {
    auto c = Collection::New();
    for (const auto& v : items) c->Add(v);
    return c;
}

}  // namespace rt
