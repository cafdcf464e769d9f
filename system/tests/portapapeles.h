#pragma once
// What a program on an X display copied (its CLIPBOARD selection), read as
// another client reads it.

#include <chrono>
#include <optional>
#include <string>

namespace portapapeles {

// The text the clipboard's owner gives as UTF-8 within `plazo`; none when
// the clipboard has no owner or its owner gives no text. Once read, the
// clipboard is left without owner, so that a copy that does not happen is
// not answered by the text of an earlier one.
std::optional<std::string> Tomar(const std::string& pantalla, std::chrono::milliseconds plazo);

}  // namespace portapapeles
