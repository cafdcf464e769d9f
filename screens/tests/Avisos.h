#pragma once
// What a test reads back of a call: the boxes shown and the error raised.

#include <exception>
#include <string>
#include <vector>

#include "rt/error.h"
#include "test_support.h"

namespace prueba {

// The boxes shown so far, each as "[title] prompt".
inline std::vector<std::string> Cajas() {
    std::vector<std::string> out;
    for (const auto& b : dpx::test::Boxes()->Boxes()) out.push_back("[" + b.title + "] " + b.prompt);
    return out;
}

// The description of the error `fn` raises.
template <class F>
std::string Descripcion(F&& fn) {
    try {
        fn();
    } catch (...) {
        return rt::CurrentError(std::current_exception()).description;
    }
    return {};
}

}  // namespace prueba
