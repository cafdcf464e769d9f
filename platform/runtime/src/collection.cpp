#include "rt/collection.h"

#include <algorithm>
#include <cmath>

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

// The folded form of a key: ASCII letters lowered here, anything beyond
// ASCII by the runtime's Latin-1 folding.
std::string Folded(std::string_view key) {
    std::string out(key);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) return FoldKey(key);
        if (b >= 'A' && b <= 'Z') c = static_cast<char>(b + ('a' - 'A'));
    }
    return out;
}

constexpr size_t kFirstBlock = 8;

}  // namespace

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
    std::string folded;
    if (key) {
        folded = Folded(*key);
        if (byKey_.count(folded)) Raise(err::DuplicateKey);
    }
    CollectionEntry* entry = TakeEntry();
    entry->value = std::move(item);
    if (key) {
        entry->key = *key;
        byKey_.emplace(std::move(folded), entry);
    }
    // Every entry handed out has its place reserved in items_.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), entry);
}

size_t Collection::PositionOfKey(std::string_view key) const {
    auto it = byKey_.find(Folded(key));
    if (it == byKey_.end()) Raise(err::InvalidCall);
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == it->second) return i;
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
    auto it = byKey_.find(Folded(key));
    if (it == byKey_.end()) Raise(err::InvalidCall);
    return it->second->value;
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
    auto it = byKey_.find(Folded(entry->key));
    if (it != byKey_.end() && it->second == entry) byKey_.erase(it);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    // The value goes once the collection is whole again: releasing it may run
    // code that looks at this collection.
    Variant gone = std::move(entry->value);
    entry->value = Variant();
    entry->key.clear();
    free_.push_back(entry);
}

void Collection::Clear() {
    std::unique_ptr<CollectionEntry[]> gone = std::move(first_);
    std::vector<std::unique_ptr<CollectionEntry[]>> goneToo = std::move(more_);
    more_.clear();
    items_.clear();
    free_.clear();
    byKey_.clear();
    capacity_ = lastUsed_ = lastSize_ = 0;
}

bool Collection::Contains(std::string_view key) const {
    return byKey_.count(Folded(key)) != 0;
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
