#pragma once
// The check of a library's class table, shared by the tests of every library
// and by the test over all of them: the library registers exactly the classes
// named, each one is made by its ProgID and by its class identifier as an
// object of its own class, its identifiers are well formed and distinct, and
// where an identifier is given it is the one registered.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rt/object.h"

namespace dpx::test {

struct ExpectedClass {
    ExpectedClass(std::string className, std::string classId = {}, std::string interfaceId = {})
        : name(std::move(className)), clsid(std::move(classId)), iid(std::move(interfaceId)) {}
    std::string name;   // the class name, as TypeName gives it
    std::string clsid;  // the class identifier, when it is fixed elsewhere
    std::string iid;    // the interface identifier, when it is fixed elsewhere
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hexadecimal digits.
inline bool IsGuid(const std::string& s) {
    if (s.size() != 38 || s.front() != '{' || s.back() != '}') return false;
    for (size_t i = 1; i < 37; ++i) {
        const char c = s[i];
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != '-') return false;
        } else if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) {
            return false;
        }
    }
    return true;
}

inline void ExpectClassTable(const std::string& library, const std::vector<ExpectedClass>& classes) {
    SCOPED_TRACE(library);
    const auto entries = rt::ClassRegistry::Instance().OfLibrary(library);
    std::set<std::string> registered;
    for (const rt::ClassEntry* e : entries) registered.insert(e->progId);
    std::set<std::string> expected;
    for (const ExpectedClass& c : classes) expected.insert(library + "." + c.name);
    EXPECT_EQ(registered, expected);

    std::set<std::string> identifiers;
    for (const ExpectedClass& c : classes) {
        const std::string progId = library + "." + c.name;
        SCOPED_TRACE(progId);
        const rt::ClassEntry* e = rt::ClassRegistry::Instance().Find(progId);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->library, library);
        EXPECT_TRUE(IsGuid(e->clsid)) << e->clsid;
        EXPECT_TRUE(IsGuid(e->iid)) << e->iid;
        if (!c.clsid.empty()) {
            EXPECT_EQ(e->clsid, c.clsid);
        }
        if (!c.iid.empty()) {
            EXPECT_EQ(e->iid, c.iid);
        }
        EXPECT_TRUE(identifiers.insert(e->clsid).second) << "repeated " << e->clsid;
        EXPECT_TRUE(identifiers.insert(e->iid).second) << "repeated " << e->iid;
        EXPECT_EQ(rt::ClassRegistry::Instance().Find(e->clsid), e);
        const rt::ObjectPtr byProgId = rt::CreateObject(progId);
        ASSERT_TRUE(byProgId);
        EXPECT_EQ(byProgId->TypeName(), c.name);
        const rt::ObjectPtr byClsid = rt::CreateObject(e->clsid);
        ASSERT_TRUE(byClsid);
        EXPECT_EQ(byClsid->TypeName(), c.name);
        EXPECT_NE(byProgId, byClsid);
    }
}

}  // namespace dpx::test
