/*
 * Checks rt::Collection as an ordered list counted from 1 whose items may also have a text key
 * that ignores case. The tests cover lookup by key and by position, insertion before and after an
 * item, removal, replacement and the error numbers of failing calls. Small cases spell out the
 * expected order, while two longer runs compare the collection with a standard container that goes
 * through the same changes. Each test builds its own collection, so none depends on another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "rt/collection.h"
#include "rt/error.h"
#include "test_support.h"

using rt::Collection;
using rt::Variant;

using dpx::test::ErrorOf;

// Case is ignored beyond ASCII too: Ñ matches ñ and Á matches á. A second key that differs only in
// case is a duplicate and raises 457 without adding the item, so the count ends at 2.
TEST(Collection, KeysFoldLatin1Case) {
    auto c = Collection::New();
    c->Add(Variant(1), "TAMAÑO");
    EXPECT_EQ(c->Item("tamaño").Lng(), 1);
    EXPECT_TRUE(c->Contains("Tamaño"));
    EXPECT_EQ(ErrorOf([&] { c->Add(Variant(2), "tamaño"); }), 457);
    c->Add(Variant(3), "ÁRBOL");
    EXPECT_EQ(c->Item("árbol").Lng(), 3);
    EXPECT_EQ(c->Count(), 2);
}

TEST(Collection, MissingKeysAndPositionsFailWithTheirNumbers) {
    auto c = Collection::New();
    c->Add(Variant("a"), "A");
    struct Case {
        const char* what;
        std::function<void()> f;
        int number;
    };
    // The number tells the kind of failure: 5 for a key that is not there, 9 for a position
    // outside 1 to Count, 13 for a key that is not text. The calls share one collection and run in
    // this order.
    const Case cases[] = {
        {"item missing key", [&] { (void)c->Item("B"); }, 5},
        {"item position 0", [&] { (void)c->Item(0); }, 9},
        {"item position past end", [&] { (void)c->Item(2); }, 9},
        {"remove missing key", [&] { c->Remove("B"); }, 5},
        {"replace missing key", [&] { c->ReplaceAtEnd("B", Variant(2)); }, 5},
        {"remove position past end", [&] { c->Remove(5); }, 9},
        {"add before missing key", [&] { c->Add(Variant(1), Variant("K"), Variant("Z")); }, 5},
        {"numeric key", [&] { c->Add(Variant(1), Variant(7), Variant()); }, 13},
    };
    for (const auto& k : cases) EXPECT_EQ(ErrorOf(k.f), k.number) << k.what;
    // Still the one item from the start: the two failing Adds left nothing behind.
    EXPECT_EQ(c->Count(), 1);
}

// The list grows as b, then b d, then a b d, then a b c d. Removing B closes the gap, so c moves
// from position 3 to 2. After b2 is added at the end and position 1 removed, c d b2 remain.
TEST(Collection, PositionsInOrderBeforeAfterAndRemoval) {
    auto c = Collection::New();
    c->Add(Variant("b"), "B");
    c->Add(Variant("d"));
    c->Add(Variant("a"), Variant("A"), Variant(1));               // before position 1
    c->Add(Variant("c"), Variant("C"), Variant(), Variant("B"));  // after key B
    std::string order;
    for (const auto& v : *c) order += v.Str();
    EXPECT_EQ(order, "abcd");
    c->Remove("B");
    EXPECT_EQ(c->Item(2).Str(), "c");
    EXPECT_EQ(c->Item(3).Str(), "d");
    EXPECT_FALSE(c->Contains("B"));
    c->Add(Variant("b2"), "B");  // the key is free again
    c->Remove(1);
    EXPECT_EQ(c->Item(1).Str(), "c");
    EXPECT_EQ(c->KeyAt(1), "C");
}

// X is added to inner after inner went into outer, yet it is found through outer, so the item
// refers to the same object and is no copy. Asking for the number under X as a collection raises
// 424.
TEST(Collection, ObjectsAreSharedReferences) {
    auto outer = Collection::New();
    auto inner = Collection::New();
    outer->Add(Variant(inner), "INNER");
    inner->Add(Variant(5), "X");
    EXPECT_EQ(outer->Col("inner")->Item("x").Lng(), 5);
    EXPECT_EQ(outer->Item("INNER").Obj().get(), inner.get());
    EXPECT_EQ(ErrorOf([&] { (void)outer->Col("INNER")->Col("X"); }), 424);
}

TEST(Collection, ItemsStayInPlaceWhileOthersComeAndGo) {
    auto c = Collection::New();
    c->Add(Variant("primero"), "P");
    // The address is kept through 300 adds and 100 removals. Storage that moved its items while
    // growing would leave this pointer dangling.
    const Variant* primero = &c->Item("P");
    std::vector<std::string> esperado = {"primero"};
    for (int i = 0; i < 300; ++i) {
        c->Add(Variant(std::to_string(i)), "K" + std::to_string(i));
        esperado.push_back(std::to_string(i));
        // At i = 2 this removes K1, at i = 5 K4, and at i = 299 K298, so K299 is still the last
        // item. The key is given in lower case although it was added with a capital.
        if (i % 3 == 2) {  // every third goes again, its place is taken by later ones
            c->Remove("k" + std::to_string(i - 1));
            esperado.erase(std::find(esperado.begin(), esperado.end(), std::to_string(i - 1)));
        }
    }
    EXPECT_EQ(&c->Item(1), primero);
    EXPECT_EQ(primero->Str(), "primero");
    std::vector<std::string> orden;
    for (const auto& v : *c) orden.push_back(v.Str());
    EXPECT_EQ(orden, esperado);
    EXPECT_FALSE(c->Contains("K1"));
    EXPECT_EQ(c->Item("k299").Str(), "299");
    EXPECT_EQ(c->KeyAt(c->Count()), "K299");
    // Clear must empty the key index as well as the items, or adding P again would be refused as a
    // duplicate.
    c->Clear();
    EXPECT_EQ(c->Count(), 0);
    c->Add(Variant("otra vez"), "P");
    EXPECT_EQ(c->Item("p").Str(), "otra vez");
}

TEST(Collection, KeysOfEveryLengthMatchWithoutRegardToCase) {
    // Keys shorter and longer than the eight letters compared at a time,
    // letters next to the capitals ('@', '[', '`', '{') and Latin-1 letters.
    const std::vector<std::string> claves = {"a", "Ab", "NOMBRE_DECLARACION", "x@[`{Z", "ÁRBOL_ÑANDÚ_12345678",
                                             "CLAVE_DE_MÁS_DE_DIECISÉIS", "12345678", "123456789"};
    auto c = Collection::New();
    for (size_t i = 0; i < claves.size(); ++i) c->Add(Variant(static_cast<int32_t>(i)), claves[i]);
    const std::vector<std::pair<std::string, int>> buscadas = {
        {"A", 0}, {"aB", 1}, {"nombre_declaracion", 2}, {"X@[`{z", 3}, {"árbol_ñandú_12345678", 4},
        {"clave_de_más_de_dieciséis", 5}, {"12345678", 6}, {"123456789", 7}};
    for (const auto& [clave, n] : buscadas) {
        SCOPED_TRACE(clave);
        ASSERT_TRUE(c->Contains(clave));
        EXPECT_EQ(c->Item(clave).Lng(), n);
    }
    // Near misses: another last letter, '@' and '`' swapped, a key cut short by one letter, A
    // without its accent, and a shorter run of digits. '@' and '`' differ by the same bit as a
    // capital and its small letter, so folding by that bit alone would wrongly match them.
    for (const char* otra : {"x@[`{Y", "X`[@{Z", "nombre_declaracio", "arbol_ñandú_12345678", "1234567"})
        EXPECT_FALSE(c->Contains(otra)) << otra;
    EXPECT_EQ(ErrorOf([&] { c->Add(Variant(9), "Nombre_Declaracion"); }), 457);
}

TEST(Collection, KeysStayFoundThroughManyAddsAndRemovals) {
    // The key index against a plain map over a long run of adds and
    // removals in a scattered order.
    auto c = Collection::New();
    std::map<std::string, int> esperado;
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same sequence on each
    // run, so a failure can be repeated.
    uint32_t semilla = 12345;
    auto siguiente = [&] { return semilla = semilla * 1103515245u + 12345u; };
    for (int paso = 0; paso < 4000; ++paso) {
        const std::string clave = "Clave_" + std::to_string(siguiente() % 700);
        std::string plegada = clave;
        for (char& ch : plegada) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Each step toggles a key: present, it is removed; absent, it is added. With 4000 steps
        // over 700 keys, keys come and go repeatedly, which tests lookups after removals.
        if (esperado.count(plegada)) {
            c->Remove(clave);
            esperado.erase(plegada);
        } else {
            c->Add(Variant(paso), clave);
            esperado[plegada] = paso;
        }
    }
    ASSERT_EQ(static_cast<size_t>(c->Count()), esperado.size());
    for (int k = 0; k < 700; ++k) {
        const std::string clave = "CLAVE_" + std::to_string(k);
        std::string plegada = "clave_" + std::to_string(k);
        ASSERT_EQ(c->Contains(clave), esperado.count(plegada) == 1) << clave;
        // Without this guard, Item would raise for a missing key and operator[] would insert it
        // into the map with 0.
        if (esperado.count(plegada)) {
            EXPECT_EQ(c->Item(clave).Lng(), esperado[plegada]);
        }
    }
}

// Replacing DOS turns a b c into a c B, and the key takes the spelling of the call, "DOS" in place
// of "Dos". The second half replaces the item that is already last: c B d becomes c B D, with the
// count still 3.
TEST(Collection, ReplacingAtTheEndIsRemoveThenAdd) {
    auto c = Collection::New();
    c->Add(Variant("a"), "UNO");
    c->Add(Variant("b"), "Dos");
    c->Add(Variant("c"), "tres");
    c->ReplaceAtEnd("DOS", Variant("B"));
    ASSERT_EQ(c->Count(), 3);
    EXPECT_EQ(c->Item(2).Str(), "c");
    EXPECT_EQ(c->Item(3).Str(), "B");
    EXPECT_EQ(c->KeyAt(3), "DOS");
    EXPECT_EQ(c->Item("dos").Str(), "B");
    c->Remove("uno");
    c->Add(Variant("d"), "CUATRO");
    c->ReplaceAtEnd("cuatro", Variant("D"));
    EXPECT_EQ(c->Item(1).Str(), "c");
    EXPECT_EQ(c->Item("CUATRO").Str(), "D");
    EXPECT_EQ(c->Count(), 3);
}
